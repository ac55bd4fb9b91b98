#pragma once
// Blends the ColorGrading clips into the colour grading of the bound volume's profile: brightness, contrast,
// saturation, hue shift, temperature and tint.
#include "engine/render/PostProcessEffects.h"
#include "presentation/sequencer/ColorGradingBehaviour.h"
#include "presentation/sequencer/PostProcessMixer.h"
#include "presentation/sequencer/SequencerTrack.h"

class ColorGradingMixerBehaviour final : public PostProcessMixer<engine::ColorGrading, ColorGradingBehaviour> {
 public:
  ColorGradingMixerBehaviour();
};

using ColorGradingTrack = SequencerTrack<ColorGradingClip, ColorGradingMixerBehaviour>;
