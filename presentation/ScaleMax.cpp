/*
 * Supplies the scale part of MaxAnimation: recording, restoring and tweening all work on the local
 * scale, and an authored start value is kept when manualScale is set.
 */
#include "presentation/ScaleMax.h"

#include "engine/tween/TransformTweens.h"

namespace Veltor {

void ScaleMax::RecordStart(engine::Transform& target) {
  if (!manualScale) scale = target.LocalScale();
}

void ScaleMax::WriteStart(engine::Transform& target) const {
  target.SetLocalScale(scale);
}

void ScaleMax::AppendSteps(engine::Sequence& sequence, engine::Transform& target) const {
  AppendEach(sequence, Sca,
             [&](const Max& step) { return engine::TransformTweens::Scale(&target, step.Scale, step.PosTime); });
}

}  // namespace Veltor
