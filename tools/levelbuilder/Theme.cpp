#include "tools/levelbuilder/Theme.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/data/JsonText.h"
#include "tools/levelbuilder/TextFile.h"

namespace levelbuilder {
namespace {

using nlohmann::json;

// Reads one JSON object strictly: every key must be known, so a misspelt one is never ignored.
class Reader {
 public:
  Reader(const json& j, std::string place, std::string& error) : j_(j), place_(std::move(place)), error_(error) {}

  bool Check(const std::set<std::string>& keys) {
    if (!j_.is_object()) return Fail("", "expected an object");
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!keys.count(it.key())) return Fail(it.key(), "unknown key");
    return true;
  }
  bool Has(const char* key) const { return j_.contains(key); }
  const json& At(const char* key) const { return j_.at(key); }
  std::string Place(const std::string& key) const { return place_.empty() ? key : place_ + "." + key; }

  bool Number(const char* key, double& out, double lo, double hi) {
    if (!Has(key)) return true;
    if (!j_[key].is_number()) return Fail(key, "expected a number");
    const double v = j_[key].get<double>();
    if (v < lo || v > hi) return Fail(key, "value " + Text(v) + " is outside " + Text(lo) + ".." + Text(hi));
    out = v;
    return true;
  }
  bool String(const char* key, std::string& out, const std::set<std::string>& allowed = {}) {
    if (!Has(key)) return true;
    if (!j_[key].is_string()) return Fail(key, "expected a string");
    out = j_[key].get<std::string>();
    if (!allowed.empty() && !allowed.count(out)) return Fail(key, "unknown value \"" + out + "\"");
    return true;
  }
  template <size_t N>
  bool Numbers(const char* key, std::array<double, N>& out) {
    if (!Has(key)) return true;
    return ReadNumbers(j_[key], key, out);
  }
  bool Colour(const char* key, Rgba& out) {
    if (!Has(key)) return true;
    return ReadColour(j_[key], key, out);
  }
  bool Colour(const char* key, std::optional<Rgba>& out) {
    if (!Has(key)) return true;
    Rgba c{};
    if (!ReadColour(j_[key], key, c)) return false;
    out = c;
    return true;
  }
  bool ReadColour(const json& v, const std::string& key, Rgba& out) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
      return Fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
        return Fail(key, "colour parts must be numbers 0..1");
      out[i] = v[i].get<double>();
    }
    if (v.size() == 3) out[3] = 1;
    return true;
  }
  template <size_t N>
  bool ReadNumbers(const json& v, const std::string& key, std::array<double, N>& out) {
    if (!v.is_array() || v.size() != N) return Fail(key, "expected a list of " + std::to_string(N) + " numbers");
    for (size_t i = 0; i < N; ++i) {
      if (!v[i].is_number()) return Fail(key, "expected a list of " + std::to_string(N) + " numbers");
      out[i] = v[i].get<double>();
    }
    return true;
  }
  bool Fail(const std::string& key, const std::string& what) {
    const std::string where = key.empty() ? place_ : Place(key);
    error_ = (where.empty() ? "" : where + ": ") + what;
    return false;
  }

 private:
  static std::string Text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  const json& j_;
  std::string place_;
  std::string& error_;
};

bool ReadMood(const json& j, const std::string& place, Mood& m, std::string& error) {
  Reader r(j, place, error);
  return r.Check({"fogColor", "fogStart", "fogEnd", "lightColor", "lightIntensity", "lightRotation", "shadowStrength",
                  "cameraRotation", "cameraDistance", "trackColor", "decorationColor", "transition"}) &&
         r.Colour("fogColor", m.fogColor) && r.Number("fogStart", m.fogStart, 0, 10000) &&
         r.Number("fogEnd", m.fogEnd, 0, 10000) && r.Colour("lightColor", m.lightColor) &&
         r.Number("lightIntensity", m.lightIntensity, 0, 8) && r.Numbers("lightRotation", m.lightRotation) &&
         r.Number("shadowStrength", m.shadowStrength, 0, 1) && r.Numbers("cameraRotation", m.cameraRotation) &&
         r.Number("cameraDistance", m.cameraDistance, 1, 200) && r.Colour("trackColor", m.trackColor) &&
         r.Colour("decorationColor", m.decorationColor) && r.Number("transition", m.transition, 0, 30);
}

}  // namespace

const Mood& Theme::MoodOf(const std::string& section) const {
  auto it = sections.find(section);
  return it == sections.end() ? base : it->second;
}

std::optional<Theme> Theme::Parse(const std::string& text, const std::string& label, std::string& error) {
  json j;
  if (!engine::JsonText::Parse(text, j, error)) {
    error = label + ": " + error;
    return std::nullopt;
  }
  Theme t;
  std::string why;
  auto fail = [&] {
    error = label + ": " + why;
    return std::nullopt;
  };
  Reader r(j, "", why);
  if (!r.Check({"levelKey", "materialPrefix", "speed", "directions", "track", "camera", "colors", "light", "fog",
                "ambient", "sky", "decoration", "below", "sections", "sequencer"}))
    return fail();
  if (!r.Has("levelKey") || !r.String("levelKey", t.levelKey) || t.levelKey.empty()) {
    if (why.empty()) why = "levelKey: required";
    return fail();
  }
  t.materialPrefix = t.levelKey;
  std::array<double, 2> dirs = t.directions;
  if (!r.String("materialPrefix", t.materialPrefix) || !r.Number("speed", t.speed, 0.1, 20) ||
      !r.Numbers("directions", dirs) || !r.String("below", t.below, {"water", "void"}))
    return fail();
  t.directions = dirs;
  if (r.Has("track")) {
    Reader s(r.At("track"), "track", why);
    if (!s.Check({"width", "thickness", "wallHeight", "leadIn"}) || !s.Number("width", t.trackWidth, 1.2, 10) ||
        !s.Number("thickness", t.trackThickness, 0.1, 20) || !s.Number("wallHeight", t.wallHeight, 0.5, 20) ||
        !s.Number("leadIn", t.leadIn, 1, 100))
      return fail();
  }
  if (r.Has("camera")) {
    Reader s(r.At("camera"), "camera", why);
    if (!s.Check({"rotation", "distance", "fieldOfView", "farClip"}) || !s.Numbers("rotation", t.base.cameraRotation) ||
        !s.Number("distance", t.base.cameraDistance, 1, 200) || !s.Number("fieldOfView", t.fieldOfView, 10, 120) ||
        !s.Number("farClip", t.farClip, 10, 5000))
      return fail();
  }
  if (r.Has("colors")) {
    Reader s(r.At("colors"), "colors", why);
    if (!s.Check({"track", "trackEmission", "wall", "wallEmission", "line", "diamond", "gate", "crown", "decoration",
                  "decorationEmission", "tapFields"}) ||
        !s.Colour("track", t.trackColor) || !s.Colour("trackEmission", t.trackEmission) ||
        !s.Colour("wall", t.wallColor) || !s.Colour("wallEmission", t.wallEmission) || !s.Colour("line", t.lineColor) ||
        !s.Colour("diamond", t.diamondColor) || !s.Colour("gate", t.gateColor) || !s.Colour("crown", t.crownColor) ||
        !s.Colour("decoration", t.decorationColor) || !s.Colour("decorationEmission", t.decorationEmission))
      return fail();
    if (s.Has("tapFields")) {
      const json& list = s.At("tapFields");
      if (!list.is_array() || list.empty()) {
        why = "colors.tapFields: expected a list of colours";
        return fail();
      }
      t.tapFieldColors.clear();
      for (size_t i = 0; i < list.size(); ++i) {
        Rgba c{};
        if (!s.ReadColour(list[i], "tapFields[" + std::to_string(i) + "]", c)) return fail();
        t.tapFieldColors.push_back(c);
      }
    }
  }
  if (r.Has("light")) {
    Reader s(r.At("light"), "light", why);
    if (!s.Check({"rotation", "color", "intensity", "shadowStrength"}) ||
        !s.Numbers("rotation", t.base.lightRotation) || !s.Colour("color", t.base.lightColor) ||
        !s.Number("intensity", t.base.lightIntensity, 0, 8) || !s.Number("shadowStrength", t.base.shadowStrength, 0, 1))
      return fail();
  }
  if (r.Has("fog")) {
    Reader s(r.At("fog"), "fog", why);
    if (!s.Check({"color", "start", "end"}) || !s.Colour("color", t.base.fogColor) ||
        !s.Number("start", t.base.fogStart, 0, 10000) || !s.Number("end", t.base.fogEnd, 0, 10000))
      return fail();
  }
  if (!r.Colour("ambient", t.ambientColor)) return fail();
  if (r.Has("sky")) {
    Reader s(r.At("sky"), "sky", why);
    if (!s.Check({"top", "horizon", "bottom"}) || !s.Colour("top", t.skyTop) || !s.Colour("horizon", t.skyHorizon) ||
        !s.Colour("bottom", t.skyBottom))
      return fail();
  }
  if (r.Has("decoration")) {
    Reader s(r.At("decoration"), "decoration", why);
    double seed = t.decorationSeed;
    if (!s.Check({"style", "spacing", "distance", "size", "height", "seed"}) ||
        !s.String("style", t.decorationStyle, {"pillars", "rocks", "asteroids", "none"}) ||
        !s.Number("spacing", t.decorationSpacing, 1, 1000) || !s.Numbers("distance", t.decorationDistance) ||
        !s.Numbers("size", t.decorationSize) || !s.Numbers("height", t.decorationHeight) ||
        !s.Number("seed", seed, 0, 4294967295.0))
      return fail();
    t.decorationSeed = static_cast<unsigned>(seed);
  }
  if (r.Has("sequencer") && !SequencerTheme::Parse(r.At("sequencer"), t.sequencer, why)) return fail();
  if (r.Has("sections")) {
    const json& s = r.At("sections");
    if (!s.is_object()) {
      why = "sections: expected an object of moods by section name";
      return fail();
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
      Mood m = t.base;
      if (!ReadMood(it.value(), "sections." + it.key(), m, why)) return fail();
      t.sections[it.key()] = m;
    }
  }
  return t;
}

std::optional<Theme> Theme::Read(const std::string& path, std::string& error) {
  const auto file = TextFile::Read(path, error);
  if (!file) return std::nullopt;
  return Parse(file->text, file->label, error);
}

}  // namespace levelbuilder
