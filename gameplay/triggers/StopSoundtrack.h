#pragma once
// Fades the music out and stops it when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class StopSoundtrack : public engine::Behaviour {
 public:
  float duration = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<StopSoundtrack>& t);
};

}  // namespace Veltor
