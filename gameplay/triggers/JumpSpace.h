#pragma once
// Pushes the line upwards with a force for one physics step (scales with the step length).
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class JumpSpace : public engine::Behaviour {
 public:
  float power = 500;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<JumpSpace>& t);
};

}  // namespace Veltor
