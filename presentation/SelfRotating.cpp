/*
 * Multiplies a cached turn onto the local rotation once per Update.
 */
#include "presentation/SelfRotating.h"

#include "engine/core/Transform.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void SelfRotating::Start() {
  mainLine = MainLine::Instance();
}

void SelfRotating::Update() {
  if (UseDieStop) {
    const MainLine* line = mainLine.Get();
    if (!line || !line->Started || line->Stopped) return;
  }
  // stepSpeed_ starts as NaN, which equals nothing, so the first frame that gets here builds
  // step_.
  if (!(Speed == stepSpeed_) || RotateShaft != stepShaft_) {
    step_ = engine::Quaternion::AngleAxis(Speed, AxisVector(RotateShaft));
    stepSpeed_ = Speed;
    stepShaft_ = RotateShaft;
  }
  engine::Transform* t = GetTransform();
  // The turn stands on the right, which makes it act about the object's own axis.
  t->SetLocalRotation(t->LocalRotation() * step_);
}

}  // namespace Veltor
