#pragma once
// Registry of sequencer track types by name: how a clip's JSON becomes its behaviour and how the track's
// mixer is made. The game registers its own families; "FloatProperty" is built in (AnimModule).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/TrackMixer.h"

namespace engine {

struct TimelineTrack;

class TrackTypes {
 public:
  struct Type {
    // None (after logging) when the data is unusable; the clip then plays nothing.
    std::function<std::unique_ptr<ClipBehaviour>(const nlohmann::json& clipData)> createBehaviour;
    std::function<std::unique_ptr<TrackMixer>(const TimelineTrack& track)> createMixer;
    // Optional: false, with `why`, refuses the whole timeline at load instead of a silent clip later.
    std::function<bool(const nlohmann::json& clipData, std::string& why)> checkBehaviour;
  };
  // A later registration under the same name replaces the earlier one.
  static void Register(std::string name, Type type);
  static const Type* Find(std::string_view name);
};

}  // namespace engine
