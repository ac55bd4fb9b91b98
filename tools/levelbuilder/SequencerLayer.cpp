/*
 * Turns the stretches of a level's music into the text of a timeline and a post-processing
 * profile, plus the JSON of the components that refer to them. Tracks builds the whole set of
 * tracks from the theme, and the timeline text, the track names and the director's bindings each
 * come from a fresh call to it, so their names and order agree. TimelineText then gives value k of
 * a track the start and length of stretch k.
 */
#include "tools/levelbuilder/SequencerLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace levelbuilder {
namespace {

using Json = nlohmann::ordered_json;

// Rounded like the scene's numbers, so a rebuild writes the same bytes.
double R(double v) {
  // Four decimals, so 0.33333 becomes 0.3333. Negative zero compares equal to 0 and is returned as
  // plain 0, so no "-0.0" is written.
  double r = std::round(v * 10000) / 10000;
  return r == 0 ? 0 : r;
}
Json Col(const Rgba& c) {
  return Json::array({R(c[0]), R(c[1]), R(c[2]), R(c[3])});
}

}  // namespace

// Only a reference to the theme is kept, so the theme must outlive the layer; the stretches are
// the layer's own.
SequencerLayer::SequencerLayer(const Theme& theme, std::vector<Stretch> stretches, double duration)
    : theme_(theme), stretches_(std::move(stretches)), duration_(duration) {}

// Every track must end up with exactly one value per stretch, as TimelineText reads values[k] for
// stretch k without a check.
std::vector<SequencerLayer::Track> SequencerLayer::Tracks() const {
  const std::string prefix = "Materials/" + theme_.materialPrefix;
  Track fog{"Fog", "Fog", Json::object(), {}, false};
  // The camera clears to the fog colour, as the fog triggers keep it; the same weights keep the two equal.
  std::vector<Track> sky;
  for (const char* channel : {"r", "g", "b"})
    sky.push_back({"FloatProperty",
                   std::string("Sky ") + channel,
                   {{"binding", {{"object", "Main Camera"}}},
                    {"component", "Camera"},
                    {"property", std::string("backgroundColor.") + channel}},
                   {},
                   false});
  Track ambient{"Environment", "Ambient", Json::object(), {}, false};
  Track bloom{"Bloom", "Bloom", Json::object(), {}, true};
  Track vignette{"Vignette", "Vignette", Json::object(), {}, true};
  Track grading{"ColorGrading", "Colour grading", Json::object(), {}, true};
  // A mood without a colour leaves the material as the changes before it left it.
  struct Tint {
    Track track;
    // A pointer to the mood's member lets one loop serve both materials.
    std::optional<Rgba> Mood::*colour;
    Rgba current;
    std::optional<Rgba> emission;
    bool used = false;
  };
  std::vector<Tint> tints = {
      {{"Material", "Track colour", {{"material", prefix + "Track"}}, {}, false},
       &Mood::trackColor,
       theme_.trackColor,
       theme_.trackEmission},
      {{"Material", "Decoration colour", {{"material", prefix + "Decoration"}}, {}, false},
       &Mood::decorationColor,
       theme_.decorationColor,
       theme_.decorationEmission},
  };
  for (size_t k = 0; k < stretches_.size(); ++k) {
    const Mood& m = theme_.MoodOf(stretches_[k].section);
    const SequencerLook& look = theme_.sequencer.LookOf(stretches_[k].section);
    fog.values.push_back(
        {{"TargetFogColor", Col(m.fogColor)}, {"FogStartDistance", R(m.fogStart)}, {"FogEndDistance", R(m.fogEnd)}});
    for (int c = 0; c < 3; ++c) sky[c].values.push_back({{"value", R(m.fogColor[c])}});
    // The level opens on the scene's own ambient colour.
    const Rgba sky = k > 0 && look.ambient ? *look.ambient : theme_.ambientColor;
    ambient.values.push_back({{"Ambient_Color", Col(sky)}});
    bloom.values.push_back({{"intensity", R(look.bloomIntensity)}, {"threshold", R(look.bloomThreshold)}});
    vignette.values.push_back({{"intensity", R(look.vignetteIntensity)}});
    grading.values.push_back(
        {{"saturation", R(look.saturation)}, {"contrast", R(look.contrast)}, {"temperature", R(look.temperature)}});
    for (Tint& t : tints) {
      // The colour carries over: if stretch 1 sets red and stretch 2 names none, stretch 2 holds
      // red too. Stretch 0 keeps the theme's colour whatever its mood says, and used stays false
      // until a later mood names a colour.
      if (k > 0 && m.*t.colour) {
        t.current = *(m.*t.colour);
        t.used = true;
      }
      t.track.values.push_back(
          {{"TargetColor", Col(t.current)}, {"TargetHDRColor", Col(t.emission.value_or(Rgba{0, 0, 0, 1}))}});
    }
  }
  std::vector<Track> out = {fog};
  out.insert(out.end(), sky.begin(), sky.end());
  out.push_back(ambient);
  // A material that no later mood recolours gets no track at all.
  for (Tint& t : tints)
    if (t.used) out.push_back(t.track);
  out.push_back(bloom);
  out.push_back(vignette);
  out.push_back(grading);
  return out;
}

std::vector<std::string> SequencerLayer::TrackNames() const {
  std::vector<std::string> names;
  for (const Track& t : Tracks()) names.push_back(t.name);
  return names;
}

// One clip a line: clip k holds stretch k's values from its start (reached over its transition)
// until the next stretch's has been reached, so that neighbours' weights add up to one.
std::string SequencerLayer::TimelineText() const {
  std::string out = "{\n  \"duration\": " + Json(R(duration_)).dump() + ",\n  \"tracks\": [\n";
  const std::vector<Track> tracks = Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const Track& t = tracks[i];
    Json head = {{"type", t.type}, {"name", t.name}};
    head.update(t.entry);
    std::string line = head.dump();
    // Takes off the closing brace so that the clips can be written inside the same object; the
    // brace is put back after the last clip.
    line.pop_back();
    out += "    " + line + ",\"clips\":[\n";
    for (size_t k = 0; k < stretches_.size(); ++k) {
      const double start = stretches_[k].start;
      // With starts 0 and 10, a transition of 2 into the second and a duration of 30, the clips
      // run 0 to 12 and 10 to 30, and both ease over 10 to 12. The last clip ends with the
      // timeline.
      const double end = k + 1 < stretches_.size() ? stretches_[k + 1].start + stretches_[k + 1].transition : duration_;
      const double length = std::max(end - start, 0.0);
      Json clip = {{"start", R(start)}, {"duration", R(length)}};
      // Eases are held to the clip's length, so a short clip never has one longer than itself.
      if (k > 0) clip["easeIn"] = R(std::min(stretches_[k].transition, length));
      if (k + 1 < stretches_.size()) clip["easeOut"] = R(std::min(stretches_[k + 1].transition, length));
      clip["behaviour"] = t.values[k];
      out += "      " + clip.dump() + (k + 1 < stretches_.size() ? ",\n" : "\n");
    }
    out += std::string("    ]}") + (i + 1 < tracks.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

// The level's opening look; the tracks move it from there.
std::string SequencerLayer::ProfileText() const {
  const SequencerLook& look = theme_.sequencer.LookOf(stretches_.empty() ? "" : stretches_.front().section);
  Json p = {
      {"bloom", {{"intensity", R(look.bloomIntensity)}, {"threshold", R(look.bloomThreshold)}}},
      {"colorGrading",
       {{"saturation", R(look.saturation)}, {"contrast", R(look.contrast)}, {"temperature", R(look.temperature)}}},
      {"vignette", {{"intensity", R(look.vignetteIntensity)}}}};
  return p.dump(1) + "\n";
}

Json SequencerLayer::DirectorComponent(int volumeObject) const {
  Json bindings = Json::array();
  // Each binding refers to its track by name, so bound tracks need distinct names.
  for (const Track& t : Tracks())
    if (t.bound)
      bindings.push_back({{"track", t.name}, {"target", {{"ref", volumeObject}, {"component", "PostProcessVolume"}}}});
  return {{"type", "Director"},
          {"timeline", {{"asset", TimelinePath()}}},
          {"playOnAwake", false},
          {"wrapMode", "Hold"},
          {"bindings", bindings}};
}

Json SequencerLayer::VolumeComponent() const {
  return {{"type", "PostProcessVolume"}, {"profile", {{"asset", ProfilePath()}}}};
}

// The keys carry the file extension, while the components refer to the same paths without it.
std::map<std::string, std::string> SequencerLayer::Files() const {
  return {{TimelinePath() + ".timeline.json", TimelineText()}, {ProfilePath() + ".postprocess.json", ProfileText()}};
}

}  // namespace levelbuilder
