/*
 * Starts an intensity tween on the referenced light each time the line enters, lasting for times.
 */
#include "gameplay/environment/LightIntensity.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"

namespace Veltor {

void LightIntensity::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::RenderTweens::LightIntensity(set.Get(), new_Intensity, times);
}

}  // namespace Veltor
