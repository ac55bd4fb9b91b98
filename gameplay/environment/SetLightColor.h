#pragma once
// Tweens a light's colour when the line passes (the tween library's default easing).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace Veltor {

class SetLightColor : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> NeedLight;
  engine::Color NewColor{0, 0, 0, 0};
  float NeedTime = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetLightColor>& t) {
    t.Field("NeedLight", &SetLightColor::NeedLight)
        .Field("NewColor", &SetLightColor::NewColor)
        .Field("NeedTime", &SetLightColor::NeedTime);
  }
};

}  // namespace Veltor
