/*
 * GetPosition reads and Global writes the transform in the space Local picks, so calling one right
 * after the other leaves the object in place.
 */
#include "presentation/PositionAnimation.h"

#include "engine/core/Transform.h"

namespace Veltor {

void PositionAnimation::GetPosition() {
  const engine::Transform* t = GetTransform();
  Position = Local ? t->LocalPosition() : t->Position();
}

void PositionAnimation::Global() {
  engine::Transform* t = GetTransform();
  if (Local)
    t->SetLocalPosition(Position);
  else
    t->SetPosition(Position);
}

}  // namespace Veltor
