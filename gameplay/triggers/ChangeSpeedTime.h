#pragma once
// Tweens the line's speed factor when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class ChangeSpeedTime : public engine::Behaviour {
 public:
  float speed = 0;
  float duration = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<ChangeSpeedTime>& t);
};

}  // namespace Veltor
