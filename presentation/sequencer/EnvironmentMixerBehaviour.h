#pragma once
// Blends the Environment clips' ambient colours by the normalised remainder rule onto the scene's
// ambient sky colour, with the ambient mode forced to flat; puts the colour back at tear-down.
#include "engine/anim/TrackMixer.h"
#include "engine/math/Color.h"
#include "presentation/sequencer/EnvironmentBehaviour.h"
#include "presentation/sequencer/SequencerTrack.h"

class EnvironmentMixerBehaviour final : public engine::TrackMixer {
 public:
  void ProcessFrame(const engine::MixerInputs& inputs, engine::Object* binding) override;
  void TearDown(engine::Object* binding) override;

 private:
  engine::Color Default_AmbientColor;
  bool m_FirstFrameHappened = false;
};

using EnvironmentTrack = SequencerTrack<EnvironmentClip, EnvironmentMixerBehaviour>;
