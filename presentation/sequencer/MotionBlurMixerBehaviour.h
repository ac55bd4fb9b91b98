#pragma once
// Blends the MotionBlur clips into the motion blur of the bound volume's profile: shutter angle, and the sample count
// kept whole.
#include "engine/render/PostProcessEffects.h"
#include "presentation/sequencer/MotionBlurBehaviour.h"
#include "presentation/sequencer/PostProcessMixer.h"
#include "presentation/sequencer/SequencerTrack.h"

class MotionBlurMixerBehaviour final : public PostProcessMixer<engine::MotionBlur, MotionBlurBehaviour> {
 public:
  MotionBlurMixerBehaviour();
};

using MotionBlurTrack = SequencerTrack<MotionBlurClip, MotionBlurMixerBehaviour>;
