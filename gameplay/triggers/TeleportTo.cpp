/*
 * Moves the line to a marker's absolute position on entry and, when asked, the camera's
 * grandparent object as well. A missing line or marker ends the handler before anything has moved.
 */
#include "gameplay/triggers/TeleportTo.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void TeleportTo::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  if (!line) return;
  if (!targetPositionObject) {
    engine::Logger("TeleportTo").Warning("no targetPositionObject set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // Copied before the line moves, so the rig gets the same point even if the marker moves with the
  // line.
  const engine::Vector3 p = targetPositionObject->GetTransform()->Position();
  line->GetTransform()->SetPosition(p);
  if (!setCameraPosition || !line->sceneCamera) return;
  engine::Transform* parent = line->sceneCamera->GetTransform()->Parent();
  // The camera sits two levels below the rig; without a grandparent only the line is moved.
  engine::Transform* rig = parent ? parent->Parent() : nullptr;
  if (rig) rig->SetPosition(p);
}

void TeleportTo::Reflect(engine::TypeBuilder<TeleportTo>& t) {
  t.Field("targetPositionObject", &TeleportTo::targetPositionObject)
      .Field("setCameraPosition", &TeleportTo::setCameraPosition);
}

}  // namespace Veltor
