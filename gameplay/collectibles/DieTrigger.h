#pragma once
// A volume that kills the line at once: it drowns, or leaves the level's border. Harmless while the
// line is immortal (noDeath) or already dead (StopAnimation).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "gameplay/line/DieReason.h"

namespace Veltor {

class MainLine;

class DieTrigger : public engine::Behaviour {
 public:
  DieReason reason = DieReason::FallIntoWater;

  // Game over for water or the border; any other reason does nothing. The caller has checked the
  // line's guards.
  static void KillLine(MainLine& line, DieReason reason);

  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<DieTrigger>& t);
};

}  // namespace Veltor
