#pragma once
// Throws the line upwards with a velocity change (independent of mass and physics step).
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class Jump : public engine::Behaviour {
 public:
  float power = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<Jump>& t);
};

}  // namespace Veltor
