/*
 * Fills the Scale target from the object's present local scale.
 */
#include "presentation/ScaleAnimation.h"

#include "engine/core/Transform.h"

namespace Veltor {

void ScaleAnimation::GetScale() {
  Scale = GetTransform()->LocalScale();
}

}  // namespace Veltor
