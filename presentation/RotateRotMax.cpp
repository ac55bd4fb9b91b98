/*
 * Supplies the rotation part of MaxAnimation: steps are given as Euler angles, while the start
 * value is kept as a quaternion and so is put back without a conversion through angles.
 */
#include "presentation/RotateRotMax.h"

#include "engine/tween/TransformTweens.h"

namespace Veltor {

void RotateRotMax::RecordStart(engine::Transform& target) {
  if (!manualRotation) rotation = target.Rotation();
}

void RotateRotMax::WriteStart(engine::Transform& target) const {
  target.SetRotation(rotation);
}

void RotateRotMax::AppendSteps(engine::Sequence& sequence, engine::Transform& target) const {
  AppendEach(sequence, Rotate, [&](const Max& step) {
    return engine::TransformTweens::Rotate(&target, step.Rot, step.PosTime, engine::RotateMode::Fast);
  });
}

}  // namespace Veltor
