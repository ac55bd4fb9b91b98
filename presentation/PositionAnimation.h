#pragma once
// A timed animation of the object's position (local or world as `Local` says).
#include "presentation/AnimationController.h"

namespace Veltor {

class PositionAnimation : public AnimationController {
 public:
  engine::Vector3 Position{0, 0, 0};

  AnimationType Kind() const override { return AnimationType::Position; }
  engine::Vector3 Target() const override { return Position; }

  // Starts now, whatever the music's time.
  void PlayAnimation() { Play(); }
  // Copies the object's current value into the target (an authoring aid).
  void GetPosition();
  // Moves the object to the target (an authoring aid).
  void Global();

  static void Reflect(engine::TypeBuilder<PositionAnimation>& t) {
    t.Base<AnimationController>()
        .Field("Position", &PositionAnimation::Position)
        .Method("PlayAnimation", &PositionAnimation::PlayAnimation)
        .Method("GetPosition", &PositionAnimation::GetPosition)
        .Method("Global", &PositionAnimation::Global);
  }
};

}  // namespace Veltor
