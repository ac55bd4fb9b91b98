#pragma once
// Sets the physics gravity for every body when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Veltor {

class SetGravity : public engine::Behaviour {
 public:
  engine::Vector3 Gravity{0, -10, 0};

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetGravity>& t);
};

}  // namespace Veltor
