/*
 * Tweens the field of view of the camera set on this trigger when the line enters. Unlike
 * CameraFovTrigger it does not ask the line player for a camera and has no finish event.
 */
#include "gameplay/rig/ChangeCameraFieldView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace Veltor {

void ChangeCameraFieldView::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::Camera* cam = Camera.Get();
  if (!cam) {
    engine::Logger("ChangeCameraFieldView").Warning("no Camera set on \"" + GetGameObject()->Name() + "\"");
    return;
  }
  // Starts from the camera's current field of view, so only the end value is set here.
  engine::Tweens::To<float>([cam] { return cam->fieldOfView; }, [cam](const float& v) { cam->fieldOfView = v; }, FOV,
                            NeedTime)
      .SetTarget(cam);
}

void ChangeCameraFieldView::Reflect(engine::TypeBuilder<ChangeCameraFieldView>& t) {
  t.Field("Camera", &ChangeCameraFieldView::Camera)
      .Field("NeedTime", &ChangeCameraFieldView::NeedTime)
      .Field("FOV", &ChangeCameraFieldView::FOV);
}

}  // namespace Veltor
