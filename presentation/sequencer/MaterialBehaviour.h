#pragma once
// The main and emission colours a clip of a Material track blends into its material.
#include "engine/anim/TrackMixer.h"
#include "engine/math/Color.h"
#include "presentation/sequencer/SequencerClip.h"

class MaterialBehaviour final : public engine::ClipBehaviour {
 public:
  static void Reflect(engine::TypeBuilder<MaterialBehaviour>& f);

  engine::Color TargetColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color TargetHDRColor{1.0f, 1.0f, 1.0f, 1.0f};
};

using MaterialClip = SequencerClip<MaterialBehaviour>;
