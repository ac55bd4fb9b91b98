#include "presentation/RotateRotMax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/checkpoints/CrownStamp.h"

namespace Veltor {

void RotateRotMax::Start() {
  mainLine = MainLine::Instance();
  if (!animatedObject) {
    engine::Log::ErrorF("RotateRotMax on \"{0}\" has no animatedObject", GetGameObject()->Name());
    return;
  }
  if (!manualRotation) rotation = animatedObject->Rotation();
}

void RotateRotMax::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(CrownStamp::LineTag) || done) return;
  if (!mainLine) mainLine = MainLine::Instance();
  if (!mainLine || !mainLine->Started || mainLine->StopAnimation) return;
  DoRotate();
  done = true;
  checkPointCount = CrownStamp::Count(mainLine.Get(), checkPointCount);
}

void RotateRotMax::DoRotate() {
  engine::Transform* t = animatedObject.Get();
  if (!t) return;
  sequence_.Kill();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  for (const Max& step : Rotate) {
    sequence.Append(
        engine::TransformTweens::Rotate(t, step.Rot, step.PosTime, engine::RotateMode::Fast).SetEase(step.ease));
    sequence.AppendInterval(step.WaitTime);
  }
  sequence.SetTarget(this);
  sequence_ = sequence;
}

void RotateRotMax::ResetR() {
  // A movement still running would carry the object away from the start value again.
  sequence_.Kill();
  if (engine::Transform* t = animatedObject.Get()) t->SetRotation(rotation);
}

}  // namespace Veltor
