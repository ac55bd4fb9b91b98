/*
 * Turns JSON values into typed clip parameters, with one overload per target type. Each overload
 * checks the value's kind first and, on a mismatch, puts a message quoting it into `why` and
 * returns false. The colour and vector overloads pass their elements to the float one, so its
 * checks hold for each component. `out` is assigned only on success, so a refused value leaves the
 * caller's default in place.
 */
#include "presentation/sequencer/SequencerJson.h"

#include <cmath>
#include <limits>

namespace {
// The float limit matters because a double such as 1e39 is finite yet lies outside what a float
// can hold.
bool Finite(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) &&
         std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}
}  // namespace

bool SequencerJson::Read(const nlohmann::json& v, float& out, std::string& why) {
  if (!Finite(v)) {
    why = "expected a number, not " + v.dump();
    return false;
  }
  out = v.get<float>();
  return true;
}

bool SequencerJson::Read(const nlohmann::json& v, int& out, std::string& why) {
  // 2.0 is refused because the library stores it as floating point, and 3000000000 because it
  // exceeds int's maximum.
  if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
      v.get<int64_t>() > std::numeric_limits<int>::max()) {
    why = "expected a whole number, not " + v.dump();
    return false;
  }
  out = static_cast<int>(v.get<int64_t>());
  return true;
}

bool SequencerJson::Read(const nlohmann::json& v, bool& out, std::string& why) {
  if (!v.is_boolean()) {
    why = "expected true or false, not " + v.dump();
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool SequencerJson::Read(const nlohmann::json& v, engine::Color& out, std::string& why) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
    why = "expected a colour [r, g, b] or [r, g, b, a], not " + v.dump();
    return false;
  }
  // With three elements only r, g and b are replaced, so alpha stays that of White().
  engine::Color c = engine::Color::White();
  for (size_t i = 0; i < v.size(); ++i)
    if (!Read(v[i], c[static_cast<int>(i)], why)) return false;
  out = c;
  return true;
}

bool SequencerJson::Read(const nlohmann::json& v, engine::Vector2& out, std::string& why) {
  if (!v.is_array() || v.size() != 2) {
    why = "expected [x, y], not " + v.dump();
    return false;
  }
  engine::Vector2 p;
  if (!Read(v[0], p.x, why) || !Read(v[1], p.y, why)) return false;
  out = p;
  return true;
}

bool SequencerJson::Read(const nlohmann::json& v, engine::FogMode& out, std::string& why) {
  const std::string name = v.is_string() ? v.get<std::string>() : "";
  if (name == "Linear")
    out = engine::FogMode::Linear;
  else if (name == "Exponential")
    out = engine::FogMode::Exponential;
  else if (name == "ExponentialSquared")
    out = engine::FogMode::ExponentialSquared;
  else {
    why = "expected \"Linear\", \"Exponential\" or \"ExponentialSquared\", not " + v.dump();
    return false;
  }
  return true;
}
