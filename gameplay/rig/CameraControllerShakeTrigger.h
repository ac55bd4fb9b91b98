#pragma once
// Shakes the rig's holder when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class CameraControllerShakeTrigger : public engine::Behaviour {
 public:
  float power = 1;
  float duration = 2;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<CameraControllerShakeTrigger>& t);
};

}  // namespace Veltor
