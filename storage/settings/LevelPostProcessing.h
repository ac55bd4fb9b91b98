#pragma once
// Switches the level's post-processing volumes on or off by the player's option, once, when the
// level starts. The line player puts one on its camera.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class LevelPostProcessing : public engine::Behaviour {
 public:
  void Start() override;
  static void Reflect(engine::TypeBuilder<LevelPostProcessing>&) {}
};

}  // namespace Veltor::NewUI
