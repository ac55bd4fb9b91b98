#pragma once
// A track of one family: registered for timeline documents under the family's name, it reads each
// clip into its behaviour and makes the family's mixer with one input per clip.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/anim/Timeline.h"
#include "engine/anim/TrackTypes.h"
#include "engine/core/Log.h"

template <class Clip, class Mixer>
class SequencerTrack {
 public:
  static std::unique_ptr<engine::TrackMixer> CreateTrackMixer(const engine::TimelineTrack& track) {
    if constexpr (std::is_constructible_v<Mixer, const engine::TimelineTrack&>)
      return std::make_unique<Mixer>(track);
    else
      return std::make_unique<Mixer>();
  }

  static void Register(const std::string& name) {
    engine::TrackTypes::Type type;
    type.checkBehaviour = [](const nlohmann::json& data, std::string& why) { return Clip().Read(data, why); };
    type.createBehaviour = [name](const nlohmann::json& data) -> std::unique_ptr<engine::ClipBehaviour> {
      Clip clip;
      std::string why;
      if (!clip.Read(data, why)) {
        engine::Logger("Sequencer").Error(name + " clip: " + why);
        return nullptr;
      }
      return clip.CreatePlayable();
    };
    type.createMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(name, std::move(type));
  }
};
