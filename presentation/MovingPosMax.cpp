/*
 * Supplies the position part of MaxAnimation: the start value is kept in world space, while the
 * steps are local or world as `local` says.
 */
#include "presentation/MovingPosMax.h"

#include "engine/tween/TransformTweens.h"

namespace Veltor {

void MovingPosMax::RecordStart(engine::Transform& target) {
  if (!manualRecord) StartPos = target.Position();
}

void MovingPosMax::WriteStart(engine::Transform& target) const {
  target.SetPosition(StartPos);
}

void MovingPosMax::AppendSteps(engine::Sequence& sequence, engine::Transform& target) const {
  // Capturing by reference holds because AppendEach calls the lambda only before it returns.
  AppendEach(sequence, Position, [&](const Max& step) {
    return local ? engine::TransformTweens::LocalMove(&target, step.Pos, step.PosTime)
                 : engine::TransformTweens::Move(&target, step.Pos, step.PosTime);
  });
}

}  // namespace Veltor
