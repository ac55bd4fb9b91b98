#pragma once
// Switches the player's taps on or off when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class SetLineAllowClick : public engine::Behaviour {
 public:
  bool allowClick = true;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<SetLineAllowClick>& t);
};

}  // namespace Veltor
