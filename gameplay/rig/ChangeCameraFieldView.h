#pragma once
// Tweens a camera's field of view when the line passes (the tween library's default easing).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace Veltor {

class ChangeCameraFieldView : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  float NeedTime = 0;
  float FOV = 60;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<ChangeCameraFieldView>& t);
};

}  // namespace Veltor
