/*
 * Moves the far clip plane of the line's camera to a set distance, over a set time, when the line
 * enters this trigger.
 */
#include "gameplay/rig/CameraClip.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void CameraClip::OnTriggerEnter(engine::Collider& other) {
  // Other colliders leave before the camera lookup, so the warning below can appear only for the
  // line's own entry.
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  engine::Camera* cam = line ? line->sceneCamera.Get() : nullptr;
  // Covers both a missing line and a line without a camera.
  if (!cam) {
    engine::Logger("CameraClip").Warning("the line player has no camera");
    return;
  }
  engine::Tweens::To<float>([cam] { return cam->farClipPlane; }, [cam](const float& v) { cam->farClipPlane = v; },
                            farClip, duration)
      .SetEase(ease)
      .SetTarget(cam);
}

void CameraClip::Reflect(engine::TypeBuilder<CameraClip>& t) {
  t.Field("farClip", &CameraClip::farClip).Field("duration", &CameraClip::duration).Field("ease", &CameraClip::ease);
}

}  // namespace Veltor
