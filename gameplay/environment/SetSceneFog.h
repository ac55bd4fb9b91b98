#pragma once
// Moves the fog (and the sky with it) to its record when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "gameplay/checkpoints/FogSetting.h"

namespace Veltor {

class SetSceneFog : public engine::Behaviour {
 public:
  FogSetting setting;
  engine::Ease ease = engine::Ease::InOutSine;
  float duration = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetSceneFog>& t) {
    t.Field("setting", &SetSceneFog::setting)
        .Field("ease", &SetSceneFog::ease)
        .Field("duration", &SetSceneFog::duration);
  }
};

}  // namespace Veltor
