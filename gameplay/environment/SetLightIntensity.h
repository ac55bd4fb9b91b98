/*
 * Holds the authored settings of a contact-driven light fade: which lights, what final intensity,
 * how long and with what easing.
 */
#pragma once
// Tweens the intensity of several lights to one value when the line passes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Light.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class SetLightIntensity : public engine::Behaviour {
 public:
  engine::Ease ease = engine::Ease::Linear;
  // An empty list makes a contact do nothing.
  std::vector<engine::Ref<engine::Light>> currentLight;
  // The end value of the fade, not the lights' present intensity.
  float currentValue = 0;
  float needTime = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetLightIntensity>& t) {
    t.Field("ease", &SetLightIntensity::ease)
        .Field("currentLight", &SetLightIntensity::currentLight)
        .Field("currentValue", &SetLightIntensity::currentValue)
        .Field("needTime", &SetLightIntensity::needTime);
  }
};

}  // namespace Veltor
