/*
 * Ends the run when a collider tagged "line" enters, provided the line's guards allow it; the kill
 * itself is static so that LaterDieTrigger can share it.
 */
#include "gameplay/collectibles/DieTrigger.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void DieTrigger::KillLine(MainLine& line, DieReason reason) {
  switch (reason) {
    case DieReason::FallIntoWater:
    case DieReason::OutOfBorder:
      // The first argument is true only while UIShown is still false.
      line.GameOver(!line.UIShown, false, reason, nullptr);
      break;
    default:
      break;
  }
}

void DieTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line || line->noDeath || line->StopAnimation) return;
  KillLine(*line, reason);
}

void DieTrigger::Reflect(engine::TypeBuilder<DieTrigger>& t) {
  t.Field("reason", &DieTrigger::reason);
}

}  // namespace Veltor
