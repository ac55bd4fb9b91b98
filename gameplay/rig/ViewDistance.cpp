/*
 * Finds the camera on its own object once at start, then copies the global fog end distance into
 * it on each late update.
 */
#include "gameplay/rig/ViewDistance.h"

#include "engine/render/RenderSettings.h"

namespace Veltor {

void ViewDistance::Start() {
  Camera = GetComponent<engine::Camera>();
}

void ViewDistance::LateUpdate() {
  if (Camera) Camera->farClipPlane = engine::RenderSettings::fogEndDistance;
}

void ViewDistance::Reflect(engine::TypeBuilder<ViewDistance>& t) {
  t.Field("Camera", &ViewDistance::Camera);
}

}  // namespace Veltor
