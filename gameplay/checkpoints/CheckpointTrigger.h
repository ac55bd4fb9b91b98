#pragma once
// The crown's trigger volume, on a child of the crown: the line takes the crown here, once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "gameplay/checkpoints/Checkpoint.h"

namespace Veltor {

class CheckpointTrigger : public engine::Behaviour {
 public:
  engine::Ref<Checkpoint> _checkpoint;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<CheckpointTrigger>& t) { (void)t; }
};

}  // namespace Veltor
