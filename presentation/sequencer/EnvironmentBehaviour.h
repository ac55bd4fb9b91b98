#pragma once
// The ambient sky colour a clip of an Environment track blends in.
#include "engine/anim/TrackMixer.h"
#include "engine/math/Color.h"
#include "presentation/sequencer/SequencerClip.h"

class EnvironmentBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<EnvironmentBehaviour>& f);

  engine::Color Ambient_Color{0.2f, 0.4f, 0.8f, 1.0f};
};

using EnvironmentClip = SequencerClip<EnvironmentBehaviour>;
