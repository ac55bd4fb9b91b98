/*
 * Start applies the one-off turn and, with FollowLine, replaces mainObject by the line's
 * transform; Update then eases the position towards the target each frame.
 */
#include "presentation/FollowTo.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void FollowTo::Start() {
  if (EnabledRotate) GetTransform()->Rotate(Rotation, engine::Space::Self);
  if (FollowLine) {
    MainLine* line = MainLine::Instance();
    mainObject = line ? line->GetTransform() : nullptr;
  }
}

void FollowTo::Update() {
  const engine::Transform* target = mainObject.Get();
  if (!target) return;
  engine::Transform* t = GetTransform();
  // Velocity carries the smoothing speed from one frame to the next and must not be reset between
  // them.
  t->SetPosition(engine::Vector3::SmoothDamp(t->Position(), target->Position() + Vector, Velocity, smoothTime,
                                             engine::Time::DeltaTime(), engine::Mathf::Infinity));
}

}  // namespace Veltor
