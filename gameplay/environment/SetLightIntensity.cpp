/*
 * Starts one intensity tween per listed light at each line contact, all with the same target, time
 * and easing.
 */
#include "gameplay/environment/SetLightIntensity.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"

namespace Veltor {

void SetLightIntensity::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  for (const auto& light : currentLight)
    engine::RenderTweens::LightIntensity(light.Get(), currentValue, needTime).SetEase(ease);
}

}  // namespace Veltor
