/*
 * Replaces the global gravity on a tagged contact; nothing here restores the old value when the
 * line leaves the trigger.
 */
#include "gameplay/triggers/SetGravity.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void SetGravity::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::Physics::SetGravity(Gravity);
}

void SetGravity::Reflect(engine::TypeBuilder<SetGravity>& t) {
  t.Field("Gravity", &SetGravity::Gravity);
}

}  // namespace Veltor
