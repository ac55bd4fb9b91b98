/*
 * Copies a scene's fog, ambient, sky and sun values to and from the global RenderSettings. Apply
 * and Capture mirror each other field by field, so a new setting has to be added to both, or it is
 * lost in one direction.
 */
#include "engine/render/SceneRenderSettings.h"

namespace engine {

// Overwrites all of these globals without merging, so when several components apply, the last one
// wins. The renderer reads the globals when it builds a frame's environment, so a change shows
// from the next frame drawn.
void SceneRenderSettings::Apply() {
  RenderSettings::fog = fog;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::fogDensity = fogDensity;
  RenderSettings::ambientMode = ambientMode;
  RenderSettings::ambientSkyColor = ambientSkyColor;
  RenderSettings::ambientEquatorColor = ambientEquatorColor;
  RenderSettings::ambientGroundColor = ambientGroundColor;
  RenderSettings::ambientIntensity = ambientIntensity;
  RenderSettings::reflectionIntensity = reflectionIntensity;
  RenderSettings::skyboxTopColor = skyboxTopColor;
  RenderSettings::skyboxHorizonColor = skyboxHorizonColor;
  RenderSettings::skyboxBottomColor = skyboxBottomColor;
  RenderSettings::sun = sun;
}

// Overwrites this component's own values, sun reference included; the globals stay as they are.
void SceneRenderSettings::Capture() {
  fog = RenderSettings::fog;
  fogMode = RenderSettings::fogMode;
  fogColor = RenderSettings::fogColor;
  fogStartDistance = RenderSettings::fogStartDistance;
  fogEndDistance = RenderSettings::fogEndDistance;
  fogDensity = RenderSettings::fogDensity;
  ambientMode = RenderSettings::ambientMode;
  ambientSkyColor = RenderSettings::ambientSkyColor;
  ambientEquatorColor = RenderSettings::ambientEquatorColor;
  ambientGroundColor = RenderSettings::ambientGroundColor;
  ambientIntensity = RenderSettings::ambientIntensity;
  reflectionIntensity = RenderSettings::reflectionIntensity;
  skyboxTopColor = RenderSettings::skyboxTopColor;
  skyboxHorizonColor = RenderSettings::skyboxHorizonColor;
  skyboxBottomColor = RenderSettings::skyboxBottomColor;
  sun = RenderSettings::sun;
}

}  // namespace engine
