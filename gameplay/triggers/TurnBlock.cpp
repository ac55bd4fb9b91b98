/*
 * Calls Turn at the first entry of the line and then latches Triggered, even if there was no line
 * instance to turn.
 */
#include "gameplay/triggers/TurnBlock.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void TurnBlock::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (Triggered) return;
  if (MainLine* line = MainLine::Instance()) line->Turn();
  Triggered = true;
}

void TurnBlock::Reflect(engine::TypeBuilder<TurnBlock>& t) {
  t.Field("Triggered", &TurnBlock::Triggered);
}

}  // namespace Veltor
