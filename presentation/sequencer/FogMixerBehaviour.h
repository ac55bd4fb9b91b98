#pragma once
// Blends the Fog clips onto the scene's fog by the remainder rule (what the weights leave over keeps
// the fog found before the first frame); the fog mode is the last clip's. Tear-down puts the colour,
// distances and density back, not the mode.
#include "engine/anim/TrackMixer.h"
#include "engine/math/Color.h"
#include "presentation/sequencer/FogBehaviour.h"
#include "presentation/sequencer/SequencerTrack.h"

class FogMixerBehaviour final : public engine::TrackMixer {
 public:
  void ProcessFrame(const engine::MixerInputs& inputs, engine::Object* binding) override;
  void TearDown(engine::Object* binding) override;

 private:
  engine::Color Default_FogColor;
  float Default_FogStartDistance = 0;
  float Default_FogEndDistance = 0;
  float Default_FogDensity = 0;
  bool m_FirstFrameHappened = false;
};

using FogTrack = SequencerTrack<FogClip, FogMixerBehaviour>;
