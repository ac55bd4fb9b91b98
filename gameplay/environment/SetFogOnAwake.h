#pragma once
// Sets the fog colour and distances once, when its object first becomes active (fog on/off and mode
// stay as they are).
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"

namespace Veltor {

class SetFogOnAwake : public engine::Behaviour {
 public:
  engine::Color fogColor{0, 0, 0, 0};
  float fogStartDistance = 0;
  float fogEndDistance = 0;

  void Awake() override;
  static void Reflect(engine::TypeBuilder<SetFogOnAwake>& t) {
    t.Field("fogColor", &SetFogOnAwake::fogColor)
        .Field("fogStartDistance", &SetFogOnAwake::fogStartDistance)
        .Field("fogEndDistance", &SetFogOnAwake::fogEndDistance);
  }
};

}  // namespace Veltor
