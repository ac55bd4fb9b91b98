#include "gameplay/rig/DestroyViewDistance.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/rig/ViewDistance.h"

namespace Veltor {

void DestroyViewDistance::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  MainLine* line = MainLine::Instance();
  engine::Camera* cam = line ? line->sceneCamera.Get() : nullptr;
  if (!cam) {
    engine::Logger("DestroyViewDistance").Warning("the line player has no camera");
    return;
  }
  if (auto* vd = cam->GetComponent<ViewDistance>()) {
    // Removal happens at the end of the frame: disabled now, it cannot undo the new far clip first.
    vd->SetEnabled(false);
    engine::Destroy(vd);
  }
  cam->farClipPlane = newFarClip;
}

void DestroyViewDistance::Reflect(engine::TypeBuilder<DestroyViewDistance>& t) {
  t.Field("newFarClip", &DestroyViewDistance::newFarClip);
}

}  // namespace Veltor
