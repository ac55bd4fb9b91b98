/*
 * Fades the background colour of the camera set on this trigger when the line enters, or logs a
 * warning if none is set.
 */
#include "gameplay/rig/ChangeCameraBackColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace Veltor {

void ChangeCameraBackColor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::Camera* cam = Camera.Get();
  if (!cam) {
    engine::Logger("ChangeCameraBackColor").Warning("no Camera set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // The start is the camera's current colour, read through the getter. The whole Color is tweened,
  // so the alpha of BackColor counts too.
  engine::Tweens::To<engine::Color>([cam] { return cam->backgroundColor; },
                                    [cam](const engine::Color& c) { cam->backgroundColor = c; }, BackColor, ChangeTime)
      .SetTarget(cam);
}

void ChangeCameraBackColor::Reflect(engine::TypeBuilder<ChangeCameraBackColor>& t) {
  t.Field("Camera", &ChangeCameraBackColor::Camera)
      .Field("BackColor", &ChangeCameraBackColor::BackColor)
      .Field("ChangeTime", &ChangeCameraBackColor::ChangeTime);
}

}  // namespace Veltor
