/*
 * Passes the line's arrival on to the end gate above it in the hierarchy. An Open volume slides
 * the doors apart, and a Win volume starts the delayed win.
 */
#include "gameplay/collectibles/EndingTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/collectibles/Ending.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

Ending* EndingTrigger::FindEnding() const {
  // Inactive parents count too: the gate may be switched off while its triggers are live.
  return GetGameObject()->GetComponentInParent<Ending>();
}

void EndingTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  // An endType outside the two known values does nothing, not even the gate lookup.
  if (endType != EndType::Open && endType != EndType::Win) return;
  Ending* ending = FindEnding();
  if (!ending) {
    engine::Log::ErrorF("Ending trigger \"{}\" has no end gate on itself or a parent", GetGameObject()->Name());
    return;
  }
  if (endType == EndType::Open) {
    ending->DoOpen(false);
    return;
  }
  ending->Open();
  // Set at once, not when the delayed win fires: noDeath turns away new death triggers, and Won
  // cancels a LaterDieTrigger death already pending.
  if (MainLine* line = MainLine::Instance()) {
    line->Won = true;
    line->noDeath = true;
  }
}

void EndingTrigger::Reflect(engine::TypeBuilder<EndingTrigger>& t) {
  t.Field("endType", &EndingTrigger::endType);
}

}  // namespace Veltor
