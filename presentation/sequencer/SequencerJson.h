#pragma once
// The value kinds a sequencer clip's parameters take in a timeline document, each read strictly:
// false, with `why`, when the value is of another kind.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderSettings.h"

class SequencerJson {
 public:
  static bool Read(const nlohmann::json& v, float& out, std::string& why);
  static bool Read(const nlohmann::json& v, int& out, std::string& why);
  static bool Read(const nlohmann::json& v, bool& out, std::string& why);
  // [r, g, b] or [r, g, b, a]
  static bool Read(const nlohmann::json& v, engine::Color& out, std::string& why);
  // [x, y]
  static bool Read(const nlohmann::json& v, engine::Vector2& out, std::string& why);
  // "Linear", "Exponential" or "ExponentialSquared"
  static bool Read(const nlohmann::json& v, engine::FogMode& out, std::string& why);
};
