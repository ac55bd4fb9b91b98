/*
 * Fills the Rotation target from the object's present Euler angles, in the space Local picks.
 */
#include "presentation/RotationAnimation.h"

#include "engine/core/Transform.h"

namespace Veltor {

void RotationAnimation::GetRotation() {
  const engine::Transform* t = GetTransform();
  Rotation = Local ? t->LocalEulerAngles() : t->EulerAngles();
}

}  // namespace Veltor
