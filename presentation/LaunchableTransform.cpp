/*
 * Launch starts up to three independent tweens on the object, one per part, and the done flags
 * make a second call skip the parts already started. The three getters go the other way and fill
 * the target records from the object's present state.
 */
#include "presentation/LaunchableTransform.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Veltor {

void LaunchableTransform::Launch() {
  using engine::TransformTweens;
  engine::Transform* t = GetTransform();
  if (EnabledPosition && !PosDone) {
    const PositionAnimation& p = doPosition;
    (p.SpaceWorld ? TransformTweens::Move(t, p.Position, p.Time) : TransformTweens::LocalMove(t, p.Position, p.Time))
        .SetEase(p.AnimationEase);
    // Set when the tween starts, not when it ends, so a Launch during the movement starts no
    // second one.
    PosDone = true;
  }
  if (EnabledRotation && !RotDone) {
    const RotationAnimation& r = DoRotation;
    (r.SpaceWorld ? TransformTweens::Rotate(t, r.Rotation, r.Time, engine::RotateMode::Fast)
                  : TransformTweens::LocalRotate(t, r.Rotation, r.Time, engine::RotateMode::Fast))
        .SetEase(r.AnimationEase);
    RotDone = true;
  }
  if (EnabledScale && !ScaDone) {
    TransformTweens::Scale(t, DoScale.Scale, DoScale.Time).SetEase(DoScale.AnimationEase);
    ScaDone = true;
  }
}

void LaunchableTransform::GetPosition() {
  doPosition.Position = GetTransform()->Position();
}
void LaunchableTransform::GetRotation() {
  DoRotation.Rotation = GetTransform()->EulerAngles();
}
void LaunchableTransform::GetScale() {
  DoScale.Scale = GetTransform()->LocalScale();
}

}  // namespace Veltor
