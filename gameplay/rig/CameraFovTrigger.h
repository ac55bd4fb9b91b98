#pragma once
// Tweens the line camera's field of view when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class CameraFovTrigger : public engine::Behaviour {
 public:
  float fov = 80;
  engine::Ease ease = engine::Ease::InOutSine;
  float duration = 0;
  engine::SceneEvent onFinished;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<CameraFovTrigger>& t);
};

}  // namespace Veltor
