/*
 * Changes a CameraFollower's framing by tweening its public fields, which the follower reads in
 * its own LateUpdate. Each switched-on field gets a tween of NeedTime, and its handle goes into a
 * static slot shared by all camera triggers.
 */
#include "gameplay/rig/CameraTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"

namespace Night {
namespace {
// The static handles outlive a level, so a world reset empties them.
const Veltor::WorldResetHook kReset("CameraTrigger", [] {
  CameraTrigger::Position = {};
  CameraTrigger::Rotate = {};
  CameraTrigger::Distance = {};
  CameraTrigger::Speed = {};
});
// The member pointer picks the field to read and write, so one template serves both the Vector3
// and the float fields; T has to match the field's type.
template <class T>
engine::Tween TweenField(CameraFollower* f, T CameraFollower::*field, T end, float duration) {
  return engine::Tweens::To<T>([f, field] { return f->*field; }, [f, field](const T& v) { f->*field = v; }, end,
                               duration)
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(f);
}
}  // namespace

void CameraTrigger::OnTriggerEnter(engine::Collider& other) {
  // Looks for the MainLine component rather than the "line" tag, so a tagged object without that
  // component does not count.
  if (!other.GetGameObject()->GetComponent<Veltor::MainLine>()) return;
  CameraFollower* f = SetCamera.Get();
  if (!f) {
    engine::Logger("CameraTrigger").Warning("no SetCamera set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // The four switches are independent: a field whose switch is off keeps its present value and its
  // slot keeps the earlier handle.
  if (ActivePosition) Position = TweenField(f, &CameraFollower::AddPosition, NewAddPosition, NeedTime);
  if (ActiveRotate) Rotate = TweenField(f, &CameraFollower::Rotate, NewRotate, NeedTime);
  if (ActiveDistance) Distance = TweenField(f, &CameraFollower::DistanceFromObject, NewDistance, NeedTime);
  if (ActiveSpeed) Speed = TweenField(f, &CameraFollower::FollowSpeed, NewFollowSpeed, NeedTime);
}

void CameraTrigger::Reflect(engine::TypeBuilder<CameraTrigger>& t) {
  t.Field("SetCamera", &CameraTrigger::SetCamera)
      .Field("ActivePosition", &CameraTrigger::ActivePosition)
      .Field("NewAddPosition", &CameraTrigger::NewAddPosition)
      .Field("ActiveRotate", &CameraTrigger::ActiveRotate)
      .Field("NewRotate", &CameraTrigger::NewRotate)
      .Field("ActiveDistance", &CameraTrigger::ActiveDistance)
      .Field("NewDistance", &CameraTrigger::NewDistance)
      .Field("ActiveSpeed", &CameraTrigger::ActiveSpeed)
      .Field("NewFollowSpeed", &CameraTrigger::NewFollowSpeed)
      .Field("NeedTime", &CameraTrigger::NeedTime);
}

}  // namespace Night
