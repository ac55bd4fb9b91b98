#pragma once
// A sequencer asset: tracks of clips along a time axis. Each track has a registered type (TrackTypes)
// that turns its clips' data into behaviours and makes its mixer. File format: engine/anim/FORMAT.md
// (".timeline.json", resource type "Timeline").
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

struct TimelineClip {
  std::string name;
  double start = 0;
  double duration = 0;
  double easeIn = 0;
  double easeOut = 0;
  nlohmann::json behaviour = nlohmann::json::object();  // the track type's clip data

  double End() const { return start + duration; }
  // 0 outside the clip; ramps linearly from 0 to 1 over easeIn and back to 0 over easeOut.
  float Weight(double time) const;
};

struct TimelineTrack {
  std::string type;
  std::string name;
  // How the director finds the bound object when none is set: {"path": "A/B"} below the director's
  // object, or {"object": "Name"} anywhere; null for global tracks.
  nlohmann::json binding;
  nlohmann::json data = nlohmann::json::object();  // the whole track entry, for the track type
  bool muted = false;
  std::vector<TimelineClip> clips;
};

class Timeline final : public Asset {
 public:
  using Asset::Asset;

  // None (after logging why, naming `source`) when the document is unusable. Unknown track types are
  // reported and kept (they play nothing).
  static std::shared_ptr<Timeline> FromJson(const nlohmann::json& doc, std::string_view source);
  static std::shared_ptr<Timeline> LoadFile(const std::string& file);

  // The given duration, else the end of the last clip.
  double Duration() const;
  void SetDuration(double d) { duration_ = d; }

  std::vector<TimelineTrack> tracks;

 private:
  double duration_ = -1;
};

}  // namespace engine
