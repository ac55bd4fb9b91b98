/*
 * Places a simple follow rig each frame from its public fields, so a change to the angle,
 * distance, offset or speed takes effect at the next LateUpdate while Following is set.
 */
#include "gameplay/rig/CameraFollower.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Night {

void CameraFollower::Start() {
  FollowerObject = GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
}

void CameraFollower::LateUpdate() {
  if (!Following) return;
  engine::Transform* t = GetTransform();
  t->SetEulerAngles(Rotate);
  // Angle and distance are applied even when there is nothing to follow.
  if (FollowerObject) FollowerObject->SetLocalPosition({0, 0, -DistanceFromObject});
  if (!FollowObject) return;
  // The absolute value makes a negative speed act like a positive one. The default 0.025 with a
  // 0.02 frame gives a fraction of 0.0005.
  const float k = std::fabs(FollowSpeed * engine::Time::DeltaTime());
  t->SetPosition(engine::Vector3::Slerp(t->Position(), FollowObject->Position() + AddPosition, k));
}

void CameraFollower::Reflect(engine::TypeBuilder<CameraFollower>& t) {
  t.Field("FollowObject", &CameraFollower::FollowObject)
      .Field("FollowerObject", &CameraFollower::FollowerObject)
      .Field("AddPosition", &CameraFollower::AddPosition)
      .Field("Rotate", &CameraFollower::Rotate)
      .Field("DistanceFromObject", &CameraFollower::DistanceFromObject)
      .Field("FollowSpeed", &CameraFollower::FollowSpeed)
      .Field("Following", &CameraFollower::Following);
}

}  // namespace Night
