#pragma once
// Tweens a camera's background colour when the line passes (the tween library's default easing).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"

namespace Veltor {

class ChangeCameraBackColor : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Color BackColor{0, 0, 0, 0};
  float ChangeTime = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<ChangeCameraBackColor>& t);
};

}  // namespace Veltor
