#pragma once
// Fires an authored event when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class InvokeEvent : public engine::Behaviour {
 public:
  engine::SceneEvent event;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<InvokeEvent>& t);
};

}  // namespace Veltor
