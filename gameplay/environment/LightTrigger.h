/*
 * Holds the end values for one light change, together with the duration and easing its tweens
 * share.
 */
#pragma once
// Turns a light and changes its colour, intensity and shadow strength when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class LightTrigger : public engine::Behaviour {
 public:
  // This member and Color and Ease below carry the names of engine types, so inside the class
  // those types need the engine:: prefix.
  engine::Ref<engine::Light> Light;
  // The angles to end at, not an amount to turn by.
  engine::Vector3 Rotation{0, 0, 0};
  engine::Color Color{1, 1, 1, 1};
  float Intensity = 1;
  float Strength = 0.5f;
  engine::Ease Ease = engine::Ease::InOutSine;
  float Time = 0;
  // When false, the light keeps its rotation, while colour, intensity and shadow strength still
  // change.
  bool enabledRotate = true;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<LightTrigger>& t) {
    t.Field("Light", &LightTrigger::Light)
        .Field("Rotation", &LightTrigger::Rotation)
        .Field("Color", &LightTrigger::Color)
        .Field("Intensity", &LightTrigger::Intensity)
        .Field("Strength", &LightTrigger::Strength)
        .Field("Ease", &LightTrigger::Ease)
        .Field("Time", &LightTrigger::Time)
        .Field("enabledRotate", &LightTrigger::enabledRotate);
  }
};

}  // namespace Veltor
