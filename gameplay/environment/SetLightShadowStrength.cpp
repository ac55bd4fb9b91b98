/*
 * Starts a shadow strength tween on the referenced light at each line contact, with the authored
 * easing and auto-kill on.
 */
#include "gameplay/environment/SetLightShadowStrength.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"

namespace Veltor {

void SetLightShadowStrength::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::RenderTweens::LightShadowStrength(set.Get(), new_shadow_deep, times).SetEase(ease).SetAutoKill(true);
}

}  // namespace Veltor
