#pragma once
// Removes the whole tail when the line passes; a grounded line starts a fresh segment.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class ClearLineTail : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<ClearLineTail>& t);
};

}  // namespace Veltor
