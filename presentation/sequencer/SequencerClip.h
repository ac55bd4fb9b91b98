#pragma once
// A clip asset of one family: the behaviour an author edits (`template` in the family's terms), and
// the runtime copy the sequencer plays. Clips blend only: overlap and ease in and out.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/TrackMixer.h"
#include "engine/data/DataDocument.h"

template <class B>
class SequencerClip {
 public:
  B clipTemplate;  // `template` is a C++ keyword

  // Reads the clip's parameters (B::Reflect, as data documents read) over the defaults; false, with
  // `why` ("behaviour: field \"center\": ..."), when they cannot be used.
  bool Read(const nlohmann::json& data, std::string& why) {
    const engine::JsonDocument doc = engine::JsonDocument::FromJson(engine::Json(data));
    return engine::DataDocument::Read(doc.Root(), "behaviour", clipTemplate, why);
  }

  std::unique_ptr<engine::ClipBehaviour> CreatePlayable() const { return std::make_unique<B>(clipTemplate); }
};
