#pragma once
// Frees the line camera's far clip from the fog and sets it once, when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class DestroyViewDistance : public engine::Behaviour {
 public:
  float newFarClip = 1000;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<DestroyViewDistance>& t);
};

}  // namespace Veltor
