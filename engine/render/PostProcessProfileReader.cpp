/*
 * Turns JSON text into a post-processing profile, or into null when any part of it is refused.
 * LoadFile passes a file's text and a shortened name to Parse, which hands each top-level entry to
 * ReadEffectByName. That picks the effect type and its list of keys for ReadEffect, which converts
 * each value with the ReadValue overload for the parameter's type. Error text travels back through
 * one string, each layer putting its own key in front, and Parse logs the finished line.
 */
#include "engine/render/PostProcessProfileReader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"

namespace engine {
namespace {

using nlohmann::json;

const Logger kLog("PostProcessProfile");

// The phrases carry their article because they follow "got " in the messages. The integer test
// must come before is_number, which is true for integers too.
std::string KindOf(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  return "an object";
}

// A number beyond a float would read as an infinity that spreads through every effect.
bool FloatRange(double d) {
  // 1e39 is a finite double but lies above the float maximum of about 3.4e38, so it fails here,
  // before the cast.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

// Accepts from minCount to n numbers. Entries past the end of a shorter list keep what the caller
// put in out, and entries before a bad one are already written when it fails, so out should be
// scratch storage.
bool ReadFloats(const json& v, float* out, size_t n, size_t minCount, std::string& error) {
  if (!v.is_array() || v.size() < minCount || v.size() > n) {
    error = "expected a list of " + std::to_string(n) + " numbers, got " +
            (v.is_array() ? "a list of " + std::to_string(v.size()) : KindOf(v));
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) {
      error = "expected a list of numbers, got " + KindOf(v[i]) + " at [" + std::to_string(i) + "]";
      return false;
    }
    const double d = v[i].get<double>();
    if (!FloatRange(d)) {
      error = "value " + v[i].dump() + " at [" + std::to_string(i) + "] is not a finite float";
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
}

bool ReadValue(const json& v, float& out, std::string& error) {
  if (!v.is_number()) {
    error = "expected a number, got " + KindOf(v);
    return false;
  }
  const double d = v.get<double>();
  if (!FloatRange(d)) {
    error = "value " + v.dump() + " is not a finite float";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}
bool ReadValue(const json& v, int& out, std::string& error) {
  // 2.0 is parsed as a floating-point number, so it is refused here although it is whole.
  if (!v.is_number_integer()) {
    error = "expected an integer, got " + KindOf(v);
    return false;
  }
  out = v.get<int>();
  return true;
}
bool ReadValue(const json& v, bool& out, std::string& error) {
  if (!v.is_boolean()) {
    error = "expected a boolean, got " + KindOf(v);
    return false;
  }
  out = v.get<bool>();
  return true;
}
bool ReadValue(const json& v, Color& out, std::string& error) {
  // Alpha starts at 1 and the list may stop after three numbers, so [1, 0.8, 0.6] gives an opaque
  // colour.
  float c[4] = {0, 0, 0, 1};
  if (!ReadFloats(v, c, 4, 3, error)) return false;
  out = Color(c[0], c[1], c[2], c[3]);
  return true;
}
bool ReadValue(const json& v, Vector2& out, std::string& error) {
  return ReadFloats(v, &out.x, 2, 2, error);
}

// Ties a JSON key to the effect field it fills. T differs from entry to entry, so one list can mix
// floats, flags and colours.
template <class E, class T>
struct Param {
  const char* name;
  PostProcessParameter<T> E::*member;
};

// Adds the effect before looking at its keys, so an empty object still puts the effect in the
// profile with its parameters untouched. After a failure the effect stays there half filled, and
// the caller has to drop the profile.
template <class E, class... T>
bool ReadEffect(const json& in, PostProcessProfile& profile, std::string& error, Param<E, T>... params) {
  if (!in.is_object()) {
    error = "expected an object, got " + KindOf(in);
    return false;
  }
  E& effect = *profile.AddSettings<E>();
  for (auto it = in.begin(); it != in.end(); ++it) {
    bool known = false, ok = true;
    // Called once per candidate parameter and does nothing after the first match. Being generic,
    // it is compiled for each parameter type, which selects the ReadValue overload.
    auto one = [&](auto p) {
      if (known || it.key() != p.name) return;
      known = true;
      auto& parameter = effect.*p.member;
      // Reads into a copy, so a value that fails halfway, such as a list with a bad second number,
      // never reaches the parameter.
      auto value = parameter.value;
      if ((ok = ReadValue(it.value(), value, error))) parameter.Override(value);
    };
    // Tried for every effect, so the lists in ReadEffectByName leave "enabled" out.
    one(Param<E, bool>{"enabled", &E::enabled});
    (one(params), ...);
    if (!known) {
      error = "unknown parameter \"" + it.key() + "\"";
      return false;
    }
    if (!ok) {
      // A string given for bloom's intensity becomes "intensity": expected a number, got a string;
      // Parse then adds the profile name and bloom in front.
      error = "\"" + it.key() + "\": " + error;
      return false;
    }
  }
  return true;
}

// Deduces both types from the field pointer, so the lists below need not spell them out.
template <class E, class T>
Param<E, T> P(const char* name, PostProcessParameter<T> E::*member) {
  return {name, member};
}

// Keys must match exactly, including case. A new effect needs a branch here and its name in the
// error text at the end.
bool ReadEffectByName(const std::string& key, const json& v, PostProcessProfile& p, std::string& error) {
  if (key == "ambientOcclusion")
    return ReadEffect(v, p, error, P("intensity", &AmbientOcclusion::intensity),
                      P("radius", &AmbientOcclusion::radius));
  if (key == "bloom")
    return ReadEffect(v, p, error, P("intensity", &Bloom::intensity), P("threshold", &Bloom::threshold),
                      P("softKnee", &Bloom::softKnee), P("diffusion", &Bloom::diffusion), P("color", &Bloom::color));
  if (key == "colorGrading")
    return ReadEffect(v, p, error, P("postExposure", &ColorGrading::postExposure),
                      P("colorFilter", &ColorGrading::colorFilter), P("brightness", &ColorGrading::brightness),
                      P("contrast", &ColorGrading::contrast), P("saturation", &ColorGrading::saturation),
                      P("hueShift", &ColorGrading::hueShift), P("temperature", &ColorGrading::temperature),
                      P("tint", &ColorGrading::tint));
  if (key == "depthOfField")
    return ReadEffect(v, p, error, P("focusDistance", &DepthOfField::focusDistance),
                      P("aperture", &DepthOfField::aperture), P("focalLength", &DepthOfField::focalLength));
  if (key == "motionBlur")
    return ReadEffect(v, p, error, P("shutterAngle", &MotionBlur::shutterAngle),
                      P("sampleCount", &MotionBlur::sampleCount));
  if (key == "vignette")
    return ReadEffect(v, p, error, P("intensity", &Vignette::intensity), P("center", &Vignette::center),
                      P("roundness", &Vignette::roundness), P("smoothness", &Vignette::smoothness),
                      P("rounded", &Vignette::rounded), P("color", &Vignette::color));
  error = "unknown effect; a profile holds ambientOcclusion, bloom, colorGrading, depthOfField, motionBlur, vignette";
  return false;
}

}  // namespace

std::shared_ptr<PostProcessProfile> PostProcessProfileReader::Parse(const std::string& text, const std::string& name) {
  json doc = engine::JsonText::ParseOrDiscarded(text);
  if (doc.is_discarded()) {
    kLog.Error(name + ": invalid JSON");
    return nullptr;
  }
  if (!doc.is_object()) {
    kLog.Error(name + ": expected a JSON object at the top level, got " + KindOf(doc));
    return nullptr;
  }
  auto profile = std::make_shared<PostProcessProfile>(name);
  // The json type keeps object keys sorted, so with errors in both bloom and vignette the bloom
  // one is logged. An empty object runs no pass and gives an empty profile, not null.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    std::string error;
    if (!ReadEffectByName(it.key(), it.value(), *profile, error)) {
      kLog.Error(name + ": " + it.key() + ": " + error);
      return nullptr;
    }
  }
  return profile;
}

std::shared_ptr<PostProcessProfile> PostProcessProfileReader::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kLog.Error(file.string() + ": cannot read the file");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string stem = file.filename().string();
  const std::string suffix = ".postprocess.json";
  // "night.postprocess.json" becomes "night". A file named just ".postprocess.json" keeps its
  // whole name, since the stem would otherwise be empty.
  if (stem.size() > suffix.size() && stem.ends_with(suffix)) stem.resize(stem.size() - suffix.size());
  return Parse(text.str(), stem);
}

}  // namespace engine
