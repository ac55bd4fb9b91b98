#pragma once
// Turns the line once per scene load when it passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class TurnBlock : public engine::Behaviour {
 public:
  bool Triggered = false;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<TurnBlock>& t);
};

}  // namespace Veltor
