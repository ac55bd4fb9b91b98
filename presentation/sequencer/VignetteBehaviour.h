#pragma once
// What a clip of a Vignette track moves the effect towards.
#include "engine/anim/TrackMixer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "presentation/sequencer/SequencerClip.h"

class VignetteBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<VignetteBehaviour>& f);

  bool enableVignette = true;
  float intensity = 0.0f;
  engine::Vector2 center{0.5f, 0.5f};
  float roundness = 1.0f;
  bool rounded = false;
  engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

using VignetteClip = SequencerClip<VignetteBehaviour>;
