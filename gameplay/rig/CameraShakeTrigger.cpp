/*
 * Passes its timing and strength to the CameraShake it refers to when the line enters, and can
 * replace itself with a rig shake trigger.
 */
#include "gameplay/rig/CameraShakeTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "gameplay/rig/CameraControllerShakeTrigger.h"

namespace Veltor {

void CameraShakeTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (cameraShake)
    cameraShake->ShakeFor(seconds, quake);
  else
    engine::Logger("CameraShakeTrigger").Warning("no CameraShake set on \"" + GetGameObject()->Name() + "\"");
}

// Copies quake to power and seconds to duration, then disables this trigger before destroying it,
// because removal waits for the end of the frame and both could otherwise react until then.
void CameraShakeTrigger::Change() {
  auto* replacement = GetGameObject()->AddComponent<CameraControllerShakeTrigger>();
  replacement->power = quake;
  replacement->duration = seconds;
  SetEnabled(false);
  engine::Destroy(this);
}

void CameraShakeTrigger::Reflect(engine::TypeBuilder<CameraShakeTrigger>& t) {
  t.Field("CameraShake", &CameraShakeTrigger::cameraShake)
      .Field("seconds", &CameraShakeTrigger::seconds)
      .Field("quake", &CameraShakeTrigger::quake)
      .Method("Change", &CameraShakeTrigger::Change);
}

}  // namespace Veltor
