#pragma once
// What a clip of a MotionBlur track moves the effect towards.
#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/SequencerClip.h"

class MotionBlurBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<MotionBlurBehaviour>& f);

  bool enableMotionBlur = true;
  float shutterAngle = 270.0f;
  int sampleCount = 8;
};

using MotionBlurClip = SequencerClip<MotionBlurBehaviour>;
