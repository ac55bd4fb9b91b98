#pragma once
// What a clip of a ColorGrading track moves the effect towards.
#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/SequencerClip.h"

class ColorGradingBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<ColorGradingBehaviour>& f);

  bool enableColorGrading = true;
  float brightness = 0.0f;
  float contrast = 0.0f;
  float saturation = 0.0f;
  float hueShift = 0.0f;
  float temperature = 0.0f;
  float tint = 0.0f;
};

using ColorGradingClip = SequencerClip<ColorGradingBehaviour>;
