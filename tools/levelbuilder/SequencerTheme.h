#pragma once
// The part of a theme the level's sequencer plays (FORMAT.md, "sequencer"): the ambient colour and
// the post-processing look, for the level's start and by section name.
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace levelbuilder {

struct SequencerLook {
  std::optional<std::array<double, 4>> ambient;  // left out: the theme's ambient colour
  double bloomIntensity = 0.3;
  double bloomThreshold = 1;
  double vignetteIntensity = 0.2;
  double saturation = 0;
  double contrast = 0;
  double temperature = 0;
};

struct SequencerTheme {
  bool enabled = false;  // the theme has a "sequencer" entry
  SequencerLook base;
  std::map<std::string, SequencerLook> sections;

  // A section kind's own look, else the base look.
  const SequencerLook& LookOf(const std::string& section) const;

  // False, with `error` naming the key ("sequencer.sections.drop.bloom: ..."), when refused.
  static bool Parse(const nlohmann::json& j, SequencerTheme& out, std::string& error);
};

}  // namespace levelbuilder
