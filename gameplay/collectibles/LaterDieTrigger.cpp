#include "gameplay/collectibles/LaterDieTrigger.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void LaterDieTrigger::KillPlayer() {
  MainLine* line = MainLine::Instance();
  // A line that has won meanwhile keeps its win: a death now would replace the result.
  if (!line || line->StopAnimation || line->Won) return;
  DieTrigger::KillLine(*line, reason);
}

void LaterDieTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line || line->noDeath || line->StopAnimation) return;
  Invoke(&LaterDieTrigger::KillPlayer, delayDuration);
}

void LaterDieTrigger::Reflect(engine::TypeBuilder<LaterDieTrigger>& t) {
  t.Field("reason", &LaterDieTrigger::reason)
      .Field("delayDuration", &LaterDieTrigger::delayDuration)
      .Method("KillPlayer", &LaterDieTrigger::KillPlayer);
}

}  // namespace Veltor
