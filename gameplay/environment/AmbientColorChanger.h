#pragma once
// Tweens the ambient light colour when the line passes (the tween library's default easing).
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"

namespace Veltor {

class AmbientColorChanger : public engine::Behaviour {
 public:
  engine::Color Color{1, 1, 1, 1};
  float Duration = 1;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<AmbientColorChanger>& t) {
    t.Field("Color", &AmbientColorChanger::Color).Field("Duration", &AmbientColorChanger::Duration);
  }
};

}  // namespace Veltor
