/*
 * Pushes three colours into the global ambient settings once per frame, comparing each with the
 * current setting first, so a change made elsewhere is overwritten on the next update.
 */
#include "gameplay/environment/AmbientColorFollow.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace Veltor {
namespace {

// Only a real change is written (and logged).
void Follow(engine::Color& setting, const engine::Color& wanted, const char* message) {
  const float dr = setting.r - wanted.r, dg = setting.g - wanted.g, db = setting.b - wanted.b,
              da = setting.a - wanted.a;
  // Squared distance over all four channels: one channel off by 0.001 gives 0.000001 and is
  // written, while 0.000001 off is skipped.
  if (dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f) return;
  setting = wanted;
  engine::Log::Info(message);
}

}  // namespace

void AmbientColorFollow::Update() {
  using engine::RenderSettings;
  Follow(RenderSettings::ambientSkyColor, sky, "Sky Color Changing");
  Follow(RenderSettings::ambientEquatorColor, equator, "Equator Color Changing");
  Follow(RenderSettings::ambientGroundColor, ground, "Ground Color Changing");
}

}  // namespace Veltor
