#pragma once
// Switches where ambient light comes from (the sky box or one flat colour) when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class SetLightingSource : public engine::Behaviour {
 public:
  enum class Source { Skybox = 0, Color = 1 };

  Source NewSource = Source::Skybox;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetLightingSource>& t) {
    t.Field("NewSource", &SetLightingSource::NewSource);
  }
};

}  // namespace Veltor
