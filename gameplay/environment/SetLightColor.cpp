/*
 * Hands the referenced light, target colour and time to the render tween library at each line
 * contact.
 */
#include "gameplay/environment/SetLightColor.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"

namespace Veltor {

void SetLightColor::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::RenderTweens::LightColor(NeedLight.Get(), NewColor, NeedTime);
}

}  // namespace Veltor
