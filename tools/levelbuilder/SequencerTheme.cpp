/*
 * Describes the sequencer's look settings to the engine's field reader, with the range for each
 * number, and picks the look that applies to a section.
 */
#include "tools/levelbuilder/SequencerTheme.h"

#include "engine/data/TypeBuilder.h"

namespace levelbuilder {

void SequencerLook::Reflect(engine::TypeBuilder<SequencerLook>& t) {
  using engine::Range;
  t.Field("ambient", &SequencerLook::ambient)
      .Field("bloom", &SequencerLook::bloomIntensity, Range(0.0, 10.0))
      .Field("bloomThreshold", &SequencerLook::bloomThreshold, Range(0.0, 10.0))
      .Field("vignette", &SequencerLook::vignetteIntensity, Range(0.0, 1.0))
      .Field("saturation", &SequencerLook::saturation, Range(-100.0, 100.0))
      .Field("contrast", &SequencerLook::contrast, Range(-100.0, 100.0))
      .Field("temperature", &SequencerLook::temperature, Range(-100.0, 100.0));
}

void SequencerTheme::Reflect(engine::TypeBuilder<SequencerTheme>& t) {
  t.Base<SequencerLook>().Field("sections", &SequencerTheme::sections,
                                engine::EntriesFrom{[](const SequencerTheme& s) -> const SequencerLook& { return s; }});
}

const SequencerLook& SequencerTheme::LookOf(const std::string& section) const {
  auto it = sections.find(section);
  // Both branches refer to looks held by this theme, so nothing is copied and the result is valid
  // only as long as the theme and its sections entry are.
  return it == sections.end() ? *this : it->second;
}

}  // namespace levelbuilder
