#pragma once
// What the two launchable transform animations share: per part (position, rotation, scale) a
// target record, an enabled flag and a done flag. Launch tweens every enabled part not yet done.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class LaunchableTransform : public engine::Behaviour {
 public:
  struct PositionAnimation {
    engine::Vector3 Position{0, 0, 0};
    float Time = 0;
    bool SpaceWorld = true;
    engine::Ease AnimationEase = engine::Ease::InOutSine;
    static void Reflect(engine::TypeBuilder<PositionAnimation>& t) {
      t.Field("Position", &PositionAnimation::Position)
          .Field("Time", &PositionAnimation::Time)
          .Field("SpaceWorld", &PositionAnimation::SpaceWorld)
          .Field("AnimationEase", &PositionAnimation::AnimationEase);
    }
  };
  struct RotationAnimation {
    engine::Vector3 Rotation{0, 0, 0};  // Euler degrees
    float Time = 0;
    bool SpaceWorld = true;
    engine::Ease AnimationEase = engine::Ease::InOutSine;
    static void Reflect(engine::TypeBuilder<RotationAnimation>& t) {
      t.Field("Rotation", &RotationAnimation::Rotation)
          .Field("Time", &RotationAnimation::Time)
          .Field("SpaceWorld", &RotationAnimation::SpaceWorld)
          .Field("AnimationEase", &RotationAnimation::AnimationEase);
    }
  };
  struct ScaleAnimation {
    engine::Vector3 Scale{1, 1, 1};
    float Time = 0;
    engine::Ease AnimationEase = engine::Ease::InOutSine;
    static void Reflect(engine::TypeBuilder<ScaleAnimation>& t) {
      t.Field("Scale", &ScaleAnimation::Scale)
          .Field("Time", &ScaleAnimation::Time)
          .Field("AnimationEase", &ScaleAnimation::AnimationEase);
    }
  };

  bool EnabledPosition = true;
  PositionAnimation doPosition;
  bool EnabledRotation = true;
  RotationAnimation DoRotation;
  bool EnabledScale = true;
  ScaleAnimation DoScale;
  bool PosDone = false;
  bool RotDone = false;
  bool ScaDone = false;

  // Tweens each enabled part that is not done yet, and marks it done.
  void Launch();
  // Copy the object's world position, world Euler angles and local scale into the records.
  void GetPosition();
  void GetRotation();
  void GetScale();

  static void Reflect(engine::TypeBuilder<LaunchableTransform>& t) {
    t.Field("EnabledPosition", &LaunchableTransform::EnabledPosition)
        .Field("doPosition", &LaunchableTransform::doPosition)
        .Field("EnabledRotation", &LaunchableTransform::EnabledRotation)
        .Field("DoRotation", &LaunchableTransform::DoRotation)
        .Field("EnabledScale", &LaunchableTransform::EnabledScale)
        .Field("DoScale", &LaunchableTransform::DoScale)
        .Method("Launch", &LaunchableTransform::Launch)
        .Method("GetPosition", &LaunchableTransform::GetPosition)
        .Method("GetRotation", &LaunchableTransform::GetRotation)
        .Method("GetScale", &LaunchableTransform::GetScale);
  }

 protected:
  LaunchableTransform() = default;
};

}  // namespace Veltor
