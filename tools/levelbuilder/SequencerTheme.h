#pragma once
// The part of a theme the level's sequencer plays (FORMAT.md, "sequencer"): the ambient colour and
// the post-processing look, for the level's start and by section name.
#include <map>
#include <optional>
#include <string>

#include "tools/levelbuilder/Rgba.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace levelbuilder {

struct SequencerLook {
  std::optional<Rgba> ambient;  // left out: the theme's ambient colour
  double bloomIntensity = 0.3;
  double bloomThreshold = 1;
  double vignetteIntensity = 0.2;
  double saturation = 0;
  double contrast = 0;
  double temperature = 0;

  static void Reflect(engine::TypeBuilder<SequencerLook>& t);
};

// The base look is the "sequencer" object's own fields; each section's look starts from it.
struct SequencerTheme : SequencerLook {
  bool enabled = false;  // the theme has a "sequencer" entry
  std::map<std::string, SequencerLook> sections;

  // A section kind's own look, else the base look.
  const SequencerLook& LookOf(const std::string& section) const;

  static void Reflect(engine::TypeBuilder<SequencerTheme>& t);
};

}  // namespace levelbuilder
