/*
 * Reads keyframe clips from JSON and evaluates them. LoadFile parses the text and hands it to
 * FromJson, which checks each curve, puts its keys in time order, fills in missing tangents and
 * adds it to the clip. For playback, WrapTime maps a running time into the clip's length, and
 * Evaluate finds a curve's value there. Evaluate relies on sorted keys, which AddCurve ensures. A
 * document that breaks a checked rule is logged and gives a null pointer, not a partial clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {

const Logger kLog("Animation");

// A number beyond a float would read as an infinity that turns every sampled value into NaN.
bool ReadFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The range is checked on the double, before the cast: 1e39 is a finite double but too large for
  // a float.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// "default" in a file means Once, so a parsed clip doesn't end up with WrapMode::Default from
// here. On an unknown word `out` is left as it was.
bool ParseWrap(const std::string& s, WrapMode& out) {
  if (s == "once" || s == "default")
    out = WrapMode::Once;
  else if (s == "loop")
    out = WrapMode::Loop;
  else if (s == "pingPong")
    out = WrapMode::PingPong;
  else if (s == "clampForever")
    out = WrapMode::ClampForever;
  else
    return false;
  return true;
}

bool ParseInterpolation(const std::string& s, Interpolation& out) {
  if (s == "linear")
    out = Interpolation::Linear;
  else if (s == "smooth")
    out = Interpolation::Smooth;
  else if (s == "constant")
    out = Interpolation::Constant;
  else
    return false;
  return true;
}

}  // namespace

// Outside the keys the nearest end value holds, and a curve without keys gives 0. Those early
// returns also ensure that the search below finds a key with another one before it.
float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float span = k1.time - k0.time;
  if (span <= 0) return k1.value;
  const float s = (time - k0.time) / span;
  // The earlier key decides how the whole stretch up to the next key is shaped.
  switch (k0.interpolation) {
    case Interpolation::Constant:
      return k0.value;
    case Interpolation::Smooth: {
      // A cubic Hermite curve. Tangents are slopes in value per unit of time, so they are scaled
      // by the span. With flat tangents, going from 0 to 10 gives 1.5625 at s = 0.25, where a
      // straight line gives 2.5.
      const float s2 = s * s, s3 = s2 * s;
      return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * span * k0.outTangent +
             (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * span * k1.inTangent;
    }
    default:
      // Keys (1, 10) and (3, 20) at time 1.5: s = 0.25, so the value is 12.5.
      return k0.value + (k1.value - k0.value) * s;
  }
}

// Keys must already be in time order. A key without its own tangents gets the slope between its
// two neighbours: for (0, 0), (1, 4), (4, 6) the middle one gets 6 / 4 = 1.5. The first and last
// keys get 0, as does a key whose neighbours share one time.
void AnimationCurve::AutoTangents(const std::vector<bool>& hasTangents) {
  const size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    if (i < hasTangents.size() && hasTangents[i]) continue;
    float slope = 0;
    if (i > 0 && i + 1 < n && keys[i + 1].time > keys[i - 1].time)
      slope = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
    keys[i].inTangent = keys[i].outTangent = slope;
  }
}

void AnimationClip::AddCurve(AnimationCurve curve) {
  // Stable, so keys at the same time keep their given order, and with it the direction of a jump.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (!curve.keys.empty()) length_ = std::max(length_, curve.keys.back().time);
  curves_.push_back(std::move(curve));
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
  if (mode == WrapMode::Default) mode = wrapMode_;
  // Also keeps fmod below from dividing by zero.
  if (length_ <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop: {
      // fmod keeps the sign of the time, hence the shift: with length 2, time 5 gives 1 and -0.5
      // gives 1.5. A time of exactly 2 gives 0, the start and not the end.
      float t = std::fmod(time, length_);
      return t < 0 ? t + length_ : t;
    }
    case WrapMode::PingPong: {
      // One period is there and back, twice the length. With length 2, time 3 lies on the way back
      // and gives 4 - 3 = 1. Negative times mirror positive ones.
      float t = std::fmod(std::fabs(time), 2 * length_);
      return t > length_ ? 2 * length_ - t : t;
    }
    default:
      return std::clamp(time, 0.0f, length_);
  }
}

// `source` appears in the log messages and names the clip when the document doesn't.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc, std::string_view source) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimationClip> {
    kLog.Error("Clip " + std::string(source) + ": " + why);
    return nullptr;
  };
  if (!doc.is_object()) return fail("not a JSON object");
  auto clip = std::make_shared<AnimationClip>(doc.value("name", std::string(source)));
  try {
    if (doc.contains("wrapMode") && !ParseWrap(doc["wrapMode"].get<std::string>(), clip->wrapMode_))
      return fail("unknown wrap mode \"" + doc["wrapMode"].get<std::string>() + "\"");
    if (doc.contains("curves")) {
      if (!doc["curves"].is_array()) return fail("\"curves\" is not a list");
      for (const auto& c : doc["curves"]) {
        AnimationCurve curve;
        curve.path = c.value("path", "");
        curve.componentType = c.at("type").get<std::string>();
        curve.property = c.at("property").get<std::string>();
        // The curve's own setting applies to its keys; a key written as an object can override it.
        Interpolation fallback = Interpolation::Linear;
        if (c.contains("interpolation") && !ParseInterpolation(c["interpolation"].get<std::string>(), fallback))
          return fail("unknown interpolation in curve " + curve.property);
        std::vector<bool> hasTangents;
        for (const auto& k : c.at("keys")) {
          Keyframe key;
          key.interpolation = fallback;
          bool tangents = false;
          const std::string at = "curve " + curve.property + ", key " + std::to_string(curve.keys.size());
          // The short form is [time, value]. It can't carry tangents, so they are worked out
          // later.
          if (k.is_array()) {
            if (!ReadFloat(k.at(0), key.time) || !ReadFloat(k.at(1), key.value))
              return fail(at + ": not a finite float");
          } else {
            if (!ReadFloat(k.at("time"), key.time) || !ReadFloat(k.at("value"), key.value))
              return fail(at + ": not a finite float");
            if (k.contains("interpolation") &&
                !ParseInterpolation(k["interpolation"].get<std::string>(), key.interpolation))
              return fail("unknown interpolation in curve " + curve.property);
            if (k.contains("inTangent") || k.contains("outTangent")) {
              tangents = true;
              key.inTangent = 0;
              if (k.contains("inTangent") && !ReadFloat(k["inTangent"], key.inTangent))
                return fail(at + ": \"inTangent\" is not a finite float");
              // An in-tangent given alone serves for both sides, giving a smooth key. An
              // out-tangent given alone leaves the in-tangent at 0.
              key.outTangent = key.inTangent;
              if (k.contains("outTangent") && !ReadFloat(k["outTangent"], key.outTangent))
                return fail(at + ": \"outTangent\" is not a finite float");
            }
          }
          curve.keys.push_back(key);
          hasTangents.push_back(tangents);
        }
        // Tangents come from the keys in time order.
        std::vector<size_t> order(curve.keys.size());
        // Sorts indices and not the keys, so that the tangent flags can be moved in step with
        // them. Times 2, 0, 1 give the order 1, 2, 0.
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return curve.keys[a].time < curve.keys[b].time; });
        AnimationCurve sorted = curve;
        std::vector<bool> sortedHas(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
          sorted.keys[i] = curve.keys[order[i]];
          sortedHas[i] = hasTangents[order[i]];
        }
        // Has to follow the sorting, since the slopes are taken from neighbouring keys.
        sorted.AutoTangents(sortedHas);
        clip->AddCurve(std::move(sorted));
      }
    }
    if (doc.contains("length")) {
      float length = 0;
      if (!ReadFloat(doc["length"], length)) return fail("\"length\" is not a finite float");
      // Comes after the curves, because AddCurve only raises the length, while a stated one
      // replaces it, shorter or longer. With the last key at 2 and a length of 3, a loop holds the
      // last value for one more second.
      clip->length_ = std::max(length, 0.0f);
    }
  } catch (const nlohmann::json::exception& e) {
    // A curve without "type", "property" or "keys", a short key array or a value of the wrong type
    // throws, and ends up here.
    return fail(e.what());
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    kLog.Error("Clip " + file + ": can't be read");
    return nullptr;
  }
  nlohmann::json doc = engine::JsonText::ParseOrDiscarded(std::string(std::istreambuf_iterator<char>(in), {}));
  if (doc.is_discarded()) {
    kLog.Error("Clip " + file + ": not valid JSON");
    return nullptr;
  }
  // The path goes in as the source, so an unnamed clip is called by its full path, which the
  // AnimModule loader recognises and shortens.
  return FromJson(doc, file);
}

}  // namespace engine
