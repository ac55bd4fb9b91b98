#pragma once
// What a clip of a Bloom track moves the effect towards.
#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/SequencerClip.h"

class BloomBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<BloomBehaviour>& f);

  bool enableBloom = true;
  float intensity = 0.5f;
  float threshold = 1.0f;
  float softKnee = 0.5f;
  float diffusion = 7.0f;
};

using BloomClip = SequencerClip<BloomBehaviour>;
