#pragma once
// What a clip of an AmbientOcclusion track moves the effect towards.
#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/SequencerClip.h"

class AmbientOcclusionBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<AmbientOcclusionBehaviour>& f);

  bool enableAmbientOcclusion = true;
  float intensity = 1.0f;
  float radius = 0.3f;
};

using AmbientOcclusionClip = SequencerClip<AmbientOcclusionBehaviour>;
