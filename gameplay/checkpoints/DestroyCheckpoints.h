#pragma once
// Forgets every crown the line holds: a death after this point goes straight to the result page.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class DestroyCheckpoints : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<DestroyCheckpoints>& t) { (void)t; }
};

}  // namespace Veltor
