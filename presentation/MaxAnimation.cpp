/*
 * A trigger entry by the running line plays the steps and stamps checkPointCount; ResumeAt
 * compares that stamp with the crown to decide whether to undo them. RecordStart has to run before
 * a step moves the object, as RestoreStart writes back whatever was recorded.
 */
#include "presentation/MaxAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "gameplay/checkpoints/CrownStamp.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void MaxAnimation::Start() {
  mainLine = MainLine::Instance();
  if (!animatedObject) {
    engine::Log::ErrorF("{0} on \"{1}\" has no animatedObject", KindName(), GetGameObject()->Name());
    return;
  }
  RecordStart(*animatedObject);
}

void MaxAnimation::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(CrownStamp::LineTag) || done) return;
  if (!mainLine) mainLine = MainLine::Instance();
  if (!mainLine || !mainLine->Started || mainLine->StopAnimation) return;
  PlaySteps();
  done = true;
  checkPointCount = CrownStamp::Count(mainLine.Get(), checkPointCount);
}

void MaxAnimation::ResumeAt(std::int32_t crown) {
  // With a stamp of 2, a revival at crown 3 keeps the result, while one at crown 2 or 1 restores
  // the start and rearms the trigger.
  if (!Revives() || !done || checkPointCount < crown) return;
  RestoreStart();
  done = false;
}

void MaxAnimation::PlaySteps() {
  engine::Transform* t = animatedObject.Get();
  if (!t) return;
  // Two sequences running on one object would fight over the same value.
  sequence_.Kill();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  AppendSteps(sequence, *t);
  sequence.SetTarget(this);
  sequence_ = sequence;
}

void MaxAnimation::RestoreStart() {
  // A movement still running would carry the object away from the start value again.
  sequence_.Kill();
  if (engine::Transform* t = animatedObject.Get()) WriteStart(*t);
}

}  // namespace Veltor
