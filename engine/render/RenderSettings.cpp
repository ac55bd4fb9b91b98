/*
 * Puts the scene-wide fog, ambient, sky and sun values back to their starting state; the numbers
 * repeat the initialisers in the header, so a new default must go in both places.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"

namespace engine {

void RenderSettings::Reset() {
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
  fogStartDistance = 0.0f;
  fogEndDistance = 300.0f;
  fogDensity = 0.01f;
  ambientMode = AmbientMode::Skybox;
  ambientSkyColor = {0.212f, 0.227f, 0.259f, 1.0f};
  ambientEquatorColor = {0.114f, 0.125f, 0.133f, 1.0f};
  ambientGroundColor = {0.047f, 0.043f, 0.035f, 1.0f};
  ambientIntensity = 1.0f;
  reflectionIntensity = 1.0f;
  skyboxTopColor = {0.33f, 0.52f, 0.78f, 1.0f};
  skyboxHorizonColor = {0.75f, 0.80f, 0.86f, 1.0f};
  skyboxBottomColor = {0.35f, 0.33f, 0.30f, 1.0f};
  sun.Reset();
}

}  // namespace engine
