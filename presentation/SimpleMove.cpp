/*
 * Shifts a list of objects along one axis when the line enters the trigger, and can put them back.
 * Start optionally moves each object back by newAddPos and then records its position in startPos;
 * OnTriggerEnter tweens each forward by the same amount and keeps the tweens; reset kills those
 * and writes startPos. The Using and LocalMove flags of the two modes decide whether local or
 * world coordinates are recorded and restored.
 */
#include "presentation/SimpleMove.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/checkpoints/CrownStamp.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

namespace {

int AxisIndex(SimpleMove::Angles angles) {
  switch (angles) {
    case SimpleMove::Angles::Y:
      return 1;
    case SimpleMove::Angles::Z:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

bool SimpleMove::MovesLocally() const {
  return (useUpPosMode.Using && useUpPosMode.LocalMove) || (useBasicMoveMode.Using && useBasicMoveMode.LocalMove);
}

bool SimpleMove::MovesInWorld() const {
  return (useUpPosMode.Using && !useUpPosMode.LocalMove) || (useBasicMoveMode.Using && !useBasicMoveMode.LocalMove);
}

void SimpleMove::Start() {
  mainLine = MainLine::Instance();
  // One slot per object, null entries included, keeps the indices of both lists aligned.
  startPos.resize(moveObjects.size());
  if (useUpPosMode.Using && useUpPosMode.AutoInitialization) {
    const int axis = AxisIndex(useUpPosMode.angles);
    for (const auto& ref : moveObjects) {
      engine::Transform* t = ref.Get();
      if (!t) continue;
      engine::Vector3 p = useUpPosMode.LocalMove ? t->LocalPosition() : t->Position();
      // An object authored at 5 with newAddPos 3 starts at 2, and the trigger brings it back to 5.
      p[axis] -= useUpPosMode.newAddPos;
      useUpPosMode.LocalMove ? t->SetLocalPosition(p) : t->SetPosition(p);
    }
  }
  // With both kinds of mode in use the world position is the one kept.
  for (std::size_t i = 0; i < moveObjects.size(); ++i) {
    const engine::Transform* t = moveObjects[i].Get();
    if (!t) continue;
    if (MovesLocally()) startPos[i] = t->LocalPosition();
    if (MovesInWorld()) startPos[i] = t->Position();
  }
}

void SimpleMove::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(CrownStamp::LineTag)) return;
  // The up mode moves objects here only when the basic mode is off.
  if (!useUpPosMode.Using || useBasicMoveMode.Using) return;
  const int axis = AxisIndex(useUpPosMode.angles);
  const bool local = useUpPosMode.LocalMove;
  for (const auto& ref : moveObjects) {
    engine::Transform* t = ref.Get();
    if (!t) continue;
    const float end = (local ? t->LocalPosition() : t->Position())[axis] + useUpPosMode.newAddPos;
    const float time = useUpPosMode.NeedTime;
    engine::Tween tween;
    switch (axis) {
      case 0:
        tween =
            local ? engine::TransformTweens::LocalMoveX(t, end, time) : engine::TransformTweens::MoveX(t, end, time);
        break;
      case 1:
        tween =
            local ? engine::TransformTweens::LocalMoveY(t, end, time) : engine::TransformTweens::MoveY(t, end, time);
        break;
      default:
        tween =
            local ? engine::TransformTweens::LocalMoveZ(t, end, time) : engine::TransformTweens::MoveZ(t, end, time);
        break;
    }
    tween.SetEase(moveEase);
    tweens_.push_back(tween);
  }
}

void SimpleMove::reset() {
  // A tween still running would pull the object away from the position written below.
  for (engine::Tween& tween : tweens_) tween.Kill(false);
  tweens_.clear();
  // moveObjects may have changed size since Start, so only indices both lists have are used.
  const std::size_t n = std::min(moveObjects.size(), startPos.size());
  for (std::size_t i = 0; i < n; ++i) {
    engine::Transform* t = moveObjects[i].Get();
    if (!t) continue;
    if (MovesLocally()) t->SetLocalPosition(startPos[i]);
    // With both kinds in use startPos holds a world position, so this write has to come after the
    // local one and win.
    if (MovesInWorld()) t->SetPosition(startPos[i]);
  }
}

}  // namespace Veltor
