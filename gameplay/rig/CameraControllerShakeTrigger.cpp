/*
 * When a collider tagged "line" enters, hands power and duration to the shared camera rig, which
 * runs the shake itself; with no rig in the scene it only logs a warning.
 */
#include "gameplay/rig/CameraControllerShakeTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "gameplay/rig/CameraController.h"

namespace Veltor {

void CameraControllerShakeTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (CameraController* rig = CameraController::Instance())
    rig->AnimateShake(power, duration);
  else
    engine::Logger("CameraControllerShakeTrigger").Warning("no camera controller in the scene");
}

void CameraControllerShakeTrigger::Reflect(engine::TypeBuilder<CameraControllerShakeTrigger>& t) {
  t.Field("power", &CameraControllerShakeTrigger::power).Field("duration", &CameraControllerShakeTrigger::duration);
}

}  // namespace Veltor
