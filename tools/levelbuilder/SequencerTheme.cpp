#include "tools/levelbuilder/SequencerTheme.h"

#include <set>
#include <sstream>

namespace levelbuilder {
namespace {

std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool ReadLook(const nlohmann::json& j, const std::string& place, SequencerLook& look, std::string& error) {
  auto fail = [&](const std::string& key, const std::string& what) {
    error = (key.empty() ? place : place + "." + key) + ": " + what;
    return false;
  };
  if (!j.is_object()) return fail("", "expected an object");
  struct Number {
    const char* key;
    double* out;
    double lo, hi;
  };
  const Number numbers[] = {
      {"bloom", &look.bloomIntensity, 0, 10},      {"bloomThreshold", &look.bloomThreshold, 0, 10},
      {"vignette", &look.vignetteIntensity, 0, 1}, {"saturation", &look.saturation, -100, 100},
      {"contrast", &look.contrast, -100, 100},     {"temperature", &look.temperature, -100, 100}};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "ambient") {
      if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        return fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
      std::array<double, 4> c{0, 0, 0, 1};
      for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
          return fail(key, "colour parts must be numbers 0..1");
        c[i] = v[i].get<double>();
      }
      look.ambient = c;
      continue;
    }
    if (key == "sections") continue;  // the base look's own key, read by the caller
    const Number* n = nullptr;
    for (const Number& candidate : numbers)
      if (key == candidate.key) n = &candidate;
    if (!n) return fail(key, "unknown key");
    if (!v.is_number()) return fail(key, "expected a number");
    const double x = v.get<double>();
    if (x < n->lo || x > n->hi)
      return fail(key, "value " + Text(x) + " is outside " + Text(n->lo) + ".." + Text(n->hi));
    *n->out = x;
  }
  return true;
}

}  // namespace

const SequencerLook& SequencerTheme::LookOf(const std::string& section) const {
  auto it = sections.find(section);
  return it == sections.end() ? base : it->second;
}

bool SequencerTheme::Parse(const nlohmann::json& j, SequencerTheme& out, std::string& error) {
  SequencerTheme t;
  t.enabled = true;
  if (!ReadLook(j, "sequencer", t.base, error)) return false;
  if (j.contains("sections")) {
    const nlohmann::json& s = j["sections"];
    if (!s.is_object()) {
      error = "sequencer.sections: expected an object of looks by section name";
      return false;
    }
    for (auto it = s.begin(); it != s.end(); ++it) {
      SequencerLook look = t.base;
      if (it.value().is_object() && it.value().contains("sections")) {
        error = "sequencer.sections." + it.key() + ".sections: unknown key";
        return false;
      }
      if (!ReadLook(it.value(), "sequencer.sections." + it.key(), look, error)) return false;
      t.sections[it.key()] = look;
    }
  }
  out = std::move(t);
  return true;
}

}  // namespace levelbuilder
