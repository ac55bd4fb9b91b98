/*
 * Applies a framing change to the shared rig when the line enters, and can fire onFinish once the
 * duration has passed. OnEnable subscribes CancelFinish to the line's OnDie and OnDisable takes it
 * back, so a death in between drops the pending event. The tweens belong to the rig and are not
 * stopped by that.
 */
#include "gameplay/rig/CameraControllerTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/rig/CameraController.h"

namespace Veltor {

void CameraControllerTrigger::OnEnable() {
  // listening_ prevents a second subscription. It stays false when no line exists yet, so a later
  // enable can try again.
  if (!useOnFinish || listening_) return;
  if (MainLine* line = MainLine::Instance()) {
    line->OnDie.Add(this, &CameraControllerTrigger::CancelFinish);
    listening_ = true;
  }
}

void CameraControllerTrigger::OnDisable() {
  if (!listening_) return;
  if (MainLine* line = MainLine::Instance()) line->OnDie.Remove(this, &CameraControllerTrigger::CancelFinish);
  // Cleared even when the line is already gone, so the next enable subscribes afresh.
  listening_ = false;
}

void CameraControllerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  // Fires before the rig is looked up, so listeners run even in a scene without one.
  onEnter.Invoke();
  CameraController* rig = CameraController::Instance();
  if (!rig) {
    engine::Logger("CameraControllerTrigger").Warning("no camera controller in the scene");
  } else {
    if (enabledPosition) rig->AnimatePosition(endPosition, duration, ease);
    if (enabledRotation) rig->AnimateRotation(endRotation, duration, rotateAround, ease);
    if (enabledDistance) rig->AnimateDistance(endDistance, duration, ease);
    // Following is only switched off here: a trigger with stopFollowing false leaves the flag as
    // it was, while smoothFollow is overwritten on each pass.
    if (stopFollowing) rig->follow = false;
    rig->smoothFollow = smoothFollowing;
  }
  if (useOnFinish) Invoke(&CameraControllerTrigger::Finish, duration);
}

void CameraControllerTrigger::Finish() {
  onFinish.Invoke();
  CancelInvoke(&CameraControllerTrigger::Finish);
}

void CameraControllerTrigger::CancelFinish() {
  CancelInvoke(&CameraControllerTrigger::Finish);
}

// Uses the same targets and switches with zero duration, but leaves the follow flags and both
// events alone.
void CameraControllerTrigger::SetCameraImmediately() {
  CameraController* rig = CameraController::Instance();
  if (!rig) {
    engine::Logger("CameraControllerTrigger").Warning("no camera controller in the scene");
    return;
  }
  if (enabledPosition) rig->AnimatePosition(endPosition, 0, engine::Ease::Linear);
  if (enabledRotation) rig->AnimateRotation(endRotation, 0, engine::RotateMode::Fast, engine::Ease::Linear);
  if (enabledDistance) rig->AnimateDistance(endDistance, 0, engine::Ease::Linear);
}

void CameraControllerTrigger::Reflect(engine::TypeBuilder<CameraControllerTrigger>& t) {
  t.Field("enabledPosition", &CameraControllerTrigger::enabledPosition)
      .Field("endPosition", &CameraControllerTrigger::endPosition)
      .Field("enabledRotation", &CameraControllerTrigger::enabledRotation)
      .Field("endRotation", &CameraControllerTrigger::endRotation)
      .Field("enabledDistance", &CameraControllerTrigger::enabledDistance)
      .Field("endDistance", &CameraControllerTrigger::endDistance)
      .Field("ease", &CameraControllerTrigger::ease)
      .Field("duration", &CameraControllerTrigger::duration)
      .Field("smoothFollowing", &CameraControllerTrigger::smoothFollowing)
      .Field("stopFollowing", &CameraControllerTrigger::stopFollowing)
      .Field("rotateAround", &CameraControllerTrigger::rotateAround)
      .Field("onEnter", &CameraControllerTrigger::onEnter)
      .Field("onFinish", &CameraControllerTrigger::onFinish)
      .Field("useOnFinish", &CameraControllerTrigger::useOnFinish)
      .Method("SetCameraImmediately", &CameraControllerTrigger::SetCameraImmediately);
}

}  // namespace Veltor
