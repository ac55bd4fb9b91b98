#pragma once
// Re-frames a CameraFollower (offset, angle, distance, speed) when the line player passes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "gameplay/rig/CameraFollower.h"

namespace Night {

class CameraTrigger : public engine::Behaviour {
 public:
  engine::Ref<CameraFollower> SetCamera;
  bool ActivePosition = true;
  engine::Vector3 NewAddPosition{0, 0, 0};
  bool ActiveRotate = true;
  engine::Vector3 NewRotate{45, 60, 0};
  bool ActiveDistance = true;
  float NewDistance = 25;
  bool ActiveSpeed = true;
  float NewFollowSpeed = 0.025f;
  float NeedTime = 1;

  // The last tween of each kind started by any camera trigger.
  static inline engine::Tween Position;
  static inline engine::Tween Rotate;
  static inline engine::Tween Distance;
  static inline engine::Tween Speed;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<CameraTrigger>& t);
};

}  // namespace Night
