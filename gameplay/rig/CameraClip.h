#pragma once
// Tweens the line camera's far clip distance when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class CameraClip : public engine::Behaviour {
 public:
  float farClip = 120;
  float duration = 1;
  engine::Ease ease = engine::Ease::InOutSine;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<CameraClip>& t);
};

}  // namespace Veltor
