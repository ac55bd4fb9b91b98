/*
 * Copies three authored fog values into the global render settings, overwriting what was there
 * before.
 */
#include "gameplay/environment/SetFogOnAwake.h"

#include "engine/render/RenderSettings.h"

namespace Veltor {

void SetFogOnAwake::Awake() {
  engine::RenderSettings::fogColor = fogColor;
  engine::RenderSettings::fogStartDistance = fogStartDistance;
  engine::RenderSettings::fogEndDistance = fogEndDistance;
}

}  // namespace Veltor
