#pragma once
// The level camera rig: this object (the follower) chases the target, its first child (the holder)
// carries the framing offset and angle, and the camera hangs below the holder at a distance along
// its backward axis. Framing tweens of one kind replace each other; a shake wobbles the holder.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor {

class CameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> follower;
  engine::Ref<engine::Transform> holder;
  bool smoothFollow = true;
  bool follow = true;
  bool officialFollow = false;
  engine::Vector3 speed{1.25f, 1.25f, 1.25f};
  engine::Tween positionTween;
  engine::Tween rotationTween;
  engine::Tween distanceTween;
  engine::Tween shakeTween;
  float ShakePower = 0;
  engine::Vector3 followSpeed{1.2f, 3.0f, 6.0f};
  engine::Quaternion vectorRotation = engine::Quaternion::Euler(0, -45, 0);
  engine::Ref<engine::Transform> origin;

  static CameraController* Instance();

  // The follow offset in the diagonal frame.
  engine::Vector3 Translation() const;

  void AnimatePosition(engine::Vector3 position, float duration, engine::Ease ease);
  void AnimateRotation(engine::Vector3 rotation, float duration, engine::RotateMode around, engine::Ease ease);
  void AnimateDistance(float distance, float duration, engine::Ease ease);
  void AnimateShake(float power, float duration);

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<CameraController>& t);

 private:
  // Takes the rig's parts when they are not known yet (a trigger may act before Start).
  void BindRig();
  engine::Transform* CameraTransform() const;

  static inline engine::Ref<CameraController> controller;
  static const WorldResetHook resetHook_;
};

}  // namespace Veltor
