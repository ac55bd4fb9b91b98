/*
 * Invokes the event inside the trigger callback on every tagged contact; nothing here limits it to
 * one firing.
 */
#include "gameplay/triggers/InvokeEvent.h"

#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void InvokeEvent::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  event.Invoke();
}

void InvokeEvent::Reflect(engine::TypeBuilder<InvokeEvent>& t) {
  t.Field("event", &InvokeEvent::event);
}

}  // namespace Veltor
