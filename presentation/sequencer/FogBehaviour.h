#pragma once
// The fog a clip of a Fog track blends in: colour, and start and end in linear mode or density otherwise.
#include "engine/anim/TrackMixer.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "presentation/sequencer/SequencerClip.h"

class FogBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<FogBehaviour>& f);

  engine::FogMode TargetFogMode = engine::FogMode::Linear;
  engine::Color TargetFogColor{1.0f, 1.0f, 1.0f, 1.0f};
  float FogStartDistance = 0.0f;
  float FogEndDistance = 0.0f;
  float FogDensity = 0.0f;

  bool IsLinear() const { return TargetFogMode == engine::FogMode::Linear; }
};

using FogClip = SequencerClip<FogBehaviour>;
