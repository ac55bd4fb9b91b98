/*
 * Maps the authored source onto the engine's global ambient mode when the line makes contact.
 */
#include "gameplay/environment/SetLightingSource.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"

namespace Veltor {

void SetLightingSource::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("line")) return;
  switch (NewSource) {
    case Source::Skybox:
      engine::RenderSettings::ambientMode = engine::AmbientMode::Skybox;
      break;
    case Source::Color:
      engine::RenderSettings::ambientMode = engine::AmbientMode::Flat;
      break;
    // A number outside the enum leaves the ambient mode as it was.
    default:
      break;
  }
}

}  // namespace Veltor
