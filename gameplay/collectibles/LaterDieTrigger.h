#pragma once
// A death trigger that kills the line some time after it passes (a fall seen through to the end),
// unless the line has died in the meantime.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "gameplay/collectibles/DieTrigger.h"

namespace Veltor {

class LaterDieTrigger : public engine::Behaviour {
 public:
  DieReason reason = DieReason::FallIntoWater;
  float delayDuration = 1.0f;

  // The delayed death, unless the line died or won meanwhile. Once started, the death no longer
  // asks whether the line became immortal.
  void KillPlayer();

  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<LaterDieTrigger>& t);
};

}  // namespace Veltor
