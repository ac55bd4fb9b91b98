#pragma once
// A volume that kills the line at once: it drowns, or leaves the level's border. Harmless while the
// line is immortal (noDeath) or already dead (StopAnimation).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class MainLine;

enum class DieReason : std::int32_t { FallIntoWater = 0, OutOfBorder = 1 };

class DieTrigger : public engine::Behaviour {
 public:
  DieReason reason = DieReason::FallIntoWater;

  // Game over for the reason (the line's reason 1 for water, 2 for the border); other values do
  // nothing. The caller has checked the line's guards.
  static void KillLine(MainLine& line, DieReason reason);

  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<DieTrigger>& t);
};

}  // namespace Veltor
