#pragma once
// Tweens a light's intensity when the line passes (the tween library's default easing).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Light.h"

namespace Veltor {

class LightIntensity : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> set;
  float new_Intensity = 0;
  float times = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<LightIntensity>& t) {
    t.Field("set", &LightIntensity::set)
        .Field("new_Intensity", &LightIntensity::new_Intensity)
        .Field("times", &LightIntensity::times);
  }
};

}  // namespace Veltor
