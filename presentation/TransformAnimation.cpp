/*
 * Takes the object's pose when it starts and writes it back on a rewind. The rewind stops running
 * tweens first, then restores the pose if one was recorded, and last clears the three done flags.
 * A separate helper fills the position and rotation targets from a marker object and leaves both
 * unchanged when that object is missing.
 */
#include "presentation/TransformAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace Veltor {

void TransformAnimation::Start() {
  const engine::Transform* t = GetTransform();
  OriginalPos = t->Position();
  OriginalRot = t->EulerAngles();
  OriginalSca = t->LocalScale();
  recorded_ = true;
}

void TransformAnimation::ResetAnimation() {
  if (DoNotRewindThisAnimation) return;
  engine::Transform* t = GetTransform();
  // Must come before the pose is written, or a tween still running would move the object away
  // again.
  engine::TransformTweens::Kill(t, false);
  // Revival resets every one in the scene, also those whose object never became active.
  if (recorded_) {
    t->SetPosition(OriginalPos);
    t->SetEulerAngles(OriginalRot);
    t->SetLocalScale(OriginalSca);
  }
  PosDone = false;
  RotDone = false;
  ScaDone = false;
}

void TransformAnimation::GetCamera() {
  engine::GameObject* target = engine::GameObject::Find("LastViewPos");
  if (!target) {
    engine::Log::Error(
        "The target can't be found. Please make sure that there is an object called 'LastViewPos' in the scene.");
    return;
  }
  doPosition.Position = target->GetTransform()->Position();
  DoRotation.Rotation = target->GetTransform()->EulerAngles();
}

}  // namespace Veltor
