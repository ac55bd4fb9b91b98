/*
 * Turns a JSON document into a Timeline of tracks and clips, and works out how strongly a clip
 * counts at a given time and how long the whole timeline runs. LoadFile parses the file and hands
 * the result to FromJson, which looks up each track's type in TrackTypes. Types therefore have to
 * be registered before loading, or their clip checks don't run. A refused document is logged and
 * gives null, not a partly filled timeline.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/anim/TrackTypes.h"
#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {
const Logger kLog("Sequencer");
}

float TimelineClip::Weight(double time) const {
  if (time < start || time > End()) return 0.0f;
  const double local = time - start;
  double w = 1;
  if (easeIn > 0 && local < easeIn) w = local / easeIn;
  // The smaller ramp wins where the two eases overlap, so the weight doesn't jump.
  if (easeOut > 0 && local > duration - easeOut) w = std::min(w, (duration - local) / easeOut);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

double Timeline::Duration() const {
  // Negative means no length was given; 0 is a real length. FromJson raises negative durations to
  // 0 for that reason.
  if (duration_ >= 0) return duration_;
  double end = 0;
  for (const auto& t : tracks)
    for (const auto& c : t.clips) end = std::max(end, c.End());
  return end;
}

std::shared_ptr<Timeline> Timeline::FromJson(const nlohmann::json& doc, std::string_view source) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Timeline> {
    kLog.Error("Timeline " + std::string(source) + ": " + why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto tl = std::make_shared<Timeline>(doc.value("name", std::string(source)));
  try {
    if (doc.contains("duration")) tl->duration_ = std::max(doc["duration"].get<double>(), 0.0);
    for (const auto& t : doc.value("tracks", nlohmann::json::array())) {
      TimelineTrack track;
      track.type = t.at("type").get<std::string>();
      track.name = t.value("name", track.type);
      track.binding = t.value("binding", nlohmann::json());
      track.muted = t.value("muted", false);
      // Kept whole so that a mixer can read its own fields, as FloatProperty does with "component"
      // and "property".
      track.data = t;
      const TrackTypes::Type* type = TrackTypes::Find(track.type);
      if (!type) kLog.Error("Timeline " + std::string(source) + ": unknown track type \"" + track.type + "\"");
      for (const auto& c : t.value("clips", nlohmann::json::array())) {
        TimelineClip clip;
        clip.name = c.value("name", "");
        clip.start = c.at("start").get<double>();
        clip.duration = std::max(c.at("duration").get<double>(), 0.0);
        // Uses the duration already raised to 0 above: std::clamp needs an upper bound that isn't
        // below the lower one.
        clip.easeIn = std::clamp(c.value("easeIn", 0.0), 0.0, clip.duration);
        clip.easeOut = std::clamp(c.value("easeOut", 0.0), 0.0, clip.duration);
        if (!std::isfinite(clip.start) || !std::isfinite(clip.duration))
          return fail("clip times must be finite numbers");
        clip.behaviour = c.value("behaviour", nlohmann::json::object());
        std::string why;
        // Neither the track nor the clip has been appended yet, so both sizes in the message are
        // zero-based indices.
        if (type && type->checkBehaviour && !type->checkBehaviour(clip.behaviour, why))
          return fail("track " + std::to_string(tl->tracks.size()) + " (" + track.name + "), clip " +
                      std::to_string(track.clips.size()) + ": " + why);
        track.clips.push_back(std::move(clip));
      }
      tl->tracks.push_back(std::move(track));
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  return tl;
}

std::shared_ptr<Timeline> Timeline::LoadFile(const std::string& file) {
  std::ifstream in(file);
  nlohmann::json doc =
      in ? engine::JsonText::ParseOrDiscarded(std::string(std::istreambuf_iterator<char>(in), {})) : nlohmann::json();
  if (!in || doc.is_discarded()) {
    kLog.Error("Timeline " + file + ": can't be read as JSON");
    return nullptr;
  }
  return FromJson(doc, file);
}

}  // namespace engine
