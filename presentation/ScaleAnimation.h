#pragma once
// A timed animation of the object's local scale.
#include "presentation/AnimationController.h"

namespace Veltor {

class ScaleAnimation : public AnimationController {
 public:
  engine::Vector3 Scale{1, 1, 1};

  AnimationType Kind() const override { return AnimationType::Scale; }
  engine::Vector3 Target() const override { return Scale; }

  // Starts now, whatever the music's time.
  void PlayAnimation() { Play(); }
  // Copies the object's current value into the target (an authoring aid).
  void GetScale();

  static void Reflect(engine::TypeBuilder<ScaleAnimation>& t) {
    t.Base<AnimationController>()
        .Field("Scale", &ScaleAnimation::Scale)
        .Method("PlayAnimation", &ScaleAnimation::PlayAnimation)
        .Method("GetScale", &ScaleAnimation::GetScale);
  }
};

}  // namespace Veltor
