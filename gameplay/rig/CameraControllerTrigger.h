/*
 * Holds one framing change: three targets with a switch each, a shared duration and ease, and
 * events for its start and finish.
 */
#pragma once
// Moves the rig's framing (holder offset, angle, camera distance) when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace Veltor {

class CameraControllerTrigger : public engine::Behaviour {
 public:
  bool enabledPosition = true;
  engine::Vector3 endPosition{0, 0, 0};
  bool enabledRotation = true;
  engine::Vector3 endRotation{45, 45, 0};
  bool enabledDistance = true;
  float endDistance = 20;
  engine::Ease ease = engine::Ease::InOutSine;
  float duration = 3;
  bool smoothFollowing = true;
  bool stopFollowing = false;
  // Used on entry only; SetCameraImmediately passes Fast whatever is set here.
  engine::RotateMode rotateAround = engine::RotateMode::Fast;
  engine::SceneEvent onEnter;
  engine::SceneEvent onFinish;
  // Read on enable as well as on entry, so set it before enabling if a death is to cancel the
  // finish.
  bool useOnFinish = false;

  void SetCameraImmediately();

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<CameraControllerTrigger>& t);

 private:
  void Finish();
  void CancelFinish();
  bool listening_ = false;
};

}  // namespace Veltor
