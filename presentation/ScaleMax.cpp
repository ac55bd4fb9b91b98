#include "presentation/ScaleMax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/checkpoints/CrownStamp.h"

namespace Veltor {

void ScaleMax::Start() {
  mainLine = MainLine::Instance();
  if (!animatedObject) {
    engine::Log::ErrorF("ScaleMax on \"{0}\" has no animatedObject", GetGameObject()->Name());
    return;
  }
  if (!manualScale) scale = animatedObject->LocalScale();
}

void ScaleMax::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(CrownStamp::LineTag) || done) return;
  if (!mainLine) mainLine = MainLine::Instance();
  if (!mainLine || !mainLine->Started || mainLine->StopAnimation) return;
  SetScale();
  done = true;
  checkPointCount = CrownStamp::Count(mainLine.Get(), checkPointCount);
}

void ScaleMax::SetScale() {
  engine::Transform* t = animatedObject.Get();
  if (!t) return;
  sequence_.Kill();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  for (const Max& step : Sca) {
    sequence.Append(engine::TransformTweens::Scale(t, step.Scale, step.PosTime).SetEase(step.ease));
    sequence.AppendInterval(step.WaitTime);
  }
  sequence.SetTarget(this);
  sequence_ = sequence;
}

void ScaleMax::ResetScale() {
  // A movement still running would carry the object away from the start value again.
  sequence_.Kill();
  if (engine::Transform* t = animatedObject.Get()) t->SetLocalScale(scale);
}

}  // namespace Veltor
