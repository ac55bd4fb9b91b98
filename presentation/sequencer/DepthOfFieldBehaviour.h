#pragma once
// What a clip of a DepthOfField track moves the effect towards.
#include "engine/anim/TrackMixer.h"
#include "presentation/sequencer/SequencerClip.h"

class DepthOfFieldBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<DepthOfFieldBehaviour>& f);

  bool enableDepthOfField = true;
  float focusDistance = 10.0f;
  float aperture = 5.6f;
  float focalLength = 50.0f;
};

using DepthOfFieldClip = SequencerClip<DepthOfFieldBehaviour>;
