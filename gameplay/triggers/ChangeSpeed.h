#pragma once
// Sets the line's speed factor at once when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class ChangeSpeed : public engine::Behaviour {
 public:
  float speed = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<ChangeSpeed>& t);
};

}  // namespace Veltor
