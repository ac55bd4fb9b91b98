#include "presentation/MovingPosMax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/checkpoints/CrownStamp.h"

namespace Veltor {

void MovingPosMax::Start() {
  mainLine = MainLine::Instance();
  if (!animatedObject) {
    engine::Log::ErrorF("MovingPosMax on \"{0}\" has no animatedObject", GetGameObject()->Name());
    return;
  }
  if (!manualRecord) StartPos = animatedObject->Position();
}

void MovingPosMax::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(CrownStamp::LineTag) || done) return;
  if (!mainLine) mainLine = MainLine::Instance();
  if (!mainLine || !mainLine->Started || mainLine->StopAnimation) return;
  SetPos();
  done = true;
  checkPointCount = CrownStamp::Count(mainLine.Get(), checkPointCount);
}

void MovingPosMax::SetPos() {
  engine::Transform* t = animatedObject.Get();
  if (!t) return;
  sequence_.Kill();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  for (const Max& step : Position) {
    sequence.Append((local ? engine::TransformTweens::LocalMove(t, step.Pos, step.PosTime)
                           : engine::TransformTweens::Move(t, step.Pos, step.PosTime))
                        .SetEase(step.ease));
    sequence.AppendInterval(step.WaitTime);
  }
  sequence.SetTarget(this);
  sequence_ = sequence;
}

void MovingPosMax::ClearPos() {
  // A movement still running would carry the object away from the start value again.
  sequence_.Kill();
  if (engine::Transform* t = animatedObject.Get()) t->SetPosition(StartPos);
}

}  // namespace Veltor
