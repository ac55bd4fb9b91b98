/*
 * Switches the clear mode of the camera set on this trigger at once when the line enters, with no
 * tween; a missing camera only gives a warning.
 */
#include "gameplay/rig/SetCameraClearFlag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace Veltor {

void SetCameraClearFlag::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  if (!targetCamera) {
    engine::Logger("SetCameraClearFlag").Warning("no targetCamera set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // There is no default case, so a value outside the two listed leaves the camera as it was.
  switch (NewFlag) {
    case flags::Skybox:
      targetCamera->clearFlags = engine::CameraClearFlags::Skybox;
      break;
    case flags::SolidColor:
      targetCamera->clearFlags = engine::CameraClearFlags::SolidColor;
      break;
  }
}

void SetCameraClearFlag::Reflect(engine::TypeBuilder<SetCameraClearFlag>& t) {
  t.Field("targetCamera", &SetCameraClearFlag::targetCamera).Field("NewFlag", &SetCameraClearFlag::NewFlag);
}

}  // namespace Veltor
