/*
 * Tweens the field of view of the camera held by the line player, from its current value to fov,
 * then fires onFinished; without a line or camera it logs a warning and the event does not fire.
 */
#include "gameplay/rig/CameraFovTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void CameraFovTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  engine::Camera* cam = line ? line->sceneCamera.Get() : nullptr;
  if (!cam) {
    engine::Logger("CameraFovTrigger").Warning("the line player has no camera");
    return;
  }
  engine::Tweens::To<float>([cam] { return cam->fieldOfView; }, [cam](const float& v) { cam->fieldOfView = v; }, fov,
                            duration)
      .SetEase(ease)
      .SetTarget(cam)
      .OnComplete([this, self = engine::Ref<CameraFovTrigger>(this)] {
        if (self) onFinished.Invoke();
      });
}

void CameraFovTrigger::Reflect(engine::TypeBuilder<CameraFovTrigger>& t) {
  t.Field("fov", &CameraFovTrigger::fov)
      .Field("ease", &CameraFovTrigger::ease)
      .Field("duration", &CameraFovTrigger::duration)
      .Field("onFinished", &CameraFovTrigger::onFinished);
}

}  // namespace Veltor
