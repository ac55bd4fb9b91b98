#pragma once
// A timed animation of the object's Euler angles in degrees (local or world as `Local` says).
#include "presentation/AnimationController.h"

namespace Veltor {

class RotationAnimation : public AnimationController {
 public:
  engine::Vector3 Rotation{0, 0, 0};

  AnimationType Kind() const override { return AnimationType::Rotation; }
  engine::Vector3 Target() const override { return Rotation; }

  // Starts now, whatever the music's time.
  void PlayAnimation() { Play(); }
  // Copies the object's current value into the target (an authoring aid).
  void GetRotation();

  static void Reflect(engine::TypeBuilder<RotationAnimation>& t) {
    t.Base<AnimationController>()
        .Field("Rotation", &RotationAnimation::Rotation)
        .Method("PlayAnimation", &RotationAnimation::PlayAnimation)
        .Method("GetRotation", &RotationAnimation::GetRotation);
  }
};

}  // namespace Veltor
