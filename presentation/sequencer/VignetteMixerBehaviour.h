#pragma once
// Blends the Vignette clips into the vignette of the bound volume's profile: intensity, centre, roundness and colour,
// the rounded and enabled flags overridden too.
#include "engine/render/PostProcessEffects.h"
#include "presentation/sequencer/PostProcessMixer.h"
#include "presentation/sequencer/SequencerTrack.h"
#include "presentation/sequencer/VignetteBehaviour.h"

class VignetteMixerBehaviour final : public PostProcessMixer<engine::Vignette, VignetteBehaviour> {
 public:
  VignetteMixerBehaviour();
};

using VignetteTrack = SequencerTrack<VignetteClip, VignetteMixerBehaviour>;
