#pragma once
// A launchable animation of position, rotation and scale that a revival rewinds to the pose the
// object had when it first became active (unless DoNotRewindThisAnimation).
#include "engine/math/Vector3.h"
#include "gameplay/checkpoints/Resumable.h"
#include "presentation/LaunchableTransform.h"

namespace Veltor {

class TransformAnimation : public LaunchableTransform, public Resumable {
 public:
  bool DoNotRewindThisAnimation = false;
  engine::Vector3 OriginalPos{0, 0, 0};  // world
  engine::Vector3 OriginalRot{0, 0, 0};  // world Euler angles
  engine::Vector3 OriginalSca{0, 0, 0};  // local

  // Stops every tween of the transform, puts the original pose back and re-arms every part.
  void ResetAnimation();
  // Every revival rewinds it, whichever crown.
  void ResumeAt(std::int32_t) override { ResetAnimation(); }
  // Copies the pose of the scene object "LastViewPos" into the position and rotation records.
  void GetCamera();

  void Start() override;

  static void Reflect(engine::TypeBuilder<TransformAnimation>& t) {
    t.Base<LaunchableTransform>()
        .Field("DoNotRewindThisAnimation", &TransformAnimation::DoNotRewindThisAnimation)
        .Method("ResetAnimation", &TransformAnimation::ResetAnimation)
        .Method("GetCamera", &TransformAnimation::GetCamera);
  }

 private:
  bool recorded_ = false;
};

}  // namespace Veltor
