/*
 * Starts a sky colour tween on each entry of the line; no flag limits it to the first pass.
 */
#include "gameplay/environment/AmbientColorChanger.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderTweens.h"

namespace Veltor {

void AmbientColorChanger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  engine::RenderTweens::AmbientSkyColor(Color, Duration);
}

}  // namespace Veltor
