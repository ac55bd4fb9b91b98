#pragma once
// Tweens a light's shadow strength when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Light.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class SetLightShadowStrength : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> set;
  float new_shadow_deep = 0;
  float times = 0;
  // Unset: the tween library's default easing.
  engine::Ease ease = engine::Ease::Unset;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetLightShadowStrength>& t) {
    t.Field("set", &SetLightShadowStrength::set)
        .Field("new_shadow_deep", &SetLightShadowStrength::new_shadow_deep)
        .Field("times", &SetLightShadowStrength::times)
        .Field("ease", &SetLightShadowStrength::ease);
  }
};

}  // namespace Veltor
