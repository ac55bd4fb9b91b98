/*
 * Reacts to a collider tagged "line" in two independent steps: a relative shift of one object,
 * then an optional heading change. A missing object only logs a warning and does not prevent the
 * turn.
 */
#include "gameplay/triggers/TeleportAdd.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void TeleportAdd::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (teleportedObject) {
    engine::Transform* t = teleportedObject->GetTransform();
    // The offset is added to the current position, so entries accumulate: from (1, 0, 0) with (0,
    // 5, 0), two passes end at (1, 10, 0).
    t->SetPosition(t->Position() + targetPosition);
  } else {
    engine::Logger("TeleportAdd").Warning("no teleportedObject set on \"" + GetGameObject()->Name() + "\"");
  }
  if (!forceTurn) return;
  // A plain heading change: no tail corner and no turn event.
  if (MainLine* line = MainLine::Instance())
    line->GetTransform()->SetEulerAngles(lineForward == LineForward::Forward1 ? line->direction1 : line->direction2);
}

void TeleportAdd::Reflect(engine::TypeBuilder<TeleportAdd>& t) {
  t.Field("targetPosition", &TeleportAdd::targetPosition)
      .Field("teleportedObject", &TeleportAdd::teleportedObject)
      .Field("forceTurn", &TeleportAdd::forceTurn)
      .Field("lineForward", &TeleportAdd::lineForward);
}

}  // namespace Veltor
