#pragma once
// A clip asset of one family: the behaviour an author edits (`template` in the family's terms), and
// the runtime copy the sequencer plays. Clips blend only: overlap and ease in and out.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/SequencerFields.h"

template <class B>
class SequencerClip {
 public:
  B clipTemplate;  // `template` is a C++ keyword

  // Reads the clip's parameters over the defaults; false, with `why`, when they cannot be used.
  bool Read(const nlohmann::json& data, std::string& why) { return Fields().Read(data, clipTemplate, why); }

  std::unique_ptr<engine::ClipBehaviour> CreatePlayable() const { return std::make_unique<B>(clipTemplate); }

 private:
  static const SequencerFields<B>& Fields() {
    static const SequencerFields<B> fields = [] {
      SequencerFields<B> f;
      B::Reflect(f);
      return f;
    }();
    return fields;
  }
};
