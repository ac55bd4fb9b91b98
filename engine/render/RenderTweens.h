#pragma once
// Tweens of render values. Each has the tweened object as its target, so Tweens::Kill(object)
// stops it, and it ends quietly when the object goes. The RenderSettings tweens have
// SettingsTarget() as their target: Tweens::Kill(RenderTweens::SettingsTarget()) stops them all.
// A missing object gives an empty handle (and a log line).
//
// Material tweens change the material they are given: pass renderer->GetMaterial() to change one
// renderer, or the shared material to change every renderer that uses it.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace engine {

class RenderTweens {
 public:
  static Tween MaterialColor(Material* m, Color end, float duration, std::string property = "_Color");
  // The alpha of a colour property only.
  static Tween MaterialFade(Material* m, float alpha, float duration, std::string property = "_Color");
  static Tween MaterialFloat(Material* m, float end, float duration, std::string property);

  static Tween LightColor(Light* l, Color end, float duration);
  static Tween LightIntensity(Light* l, float end, float duration);
  static Tween LightShadowStrength(Light* l, float end, float duration);

  static Tween CameraFieldOfView(Camera* c, float end, float duration);
  static Tween CameraFarClipPlane(Camera* c, float end, float duration);
  static Tween CameraBackgroundColor(Camera* c, Color end, float duration);

  static Tween FogColor(Color end, float duration);
  static Tween FogDensity(float end, float duration);
  static Tween FogStartDistance(float end, float duration);
  static Tween FogEndDistance(float end, float duration);
  // The flat ambient colour, which is also the sky colour of the trilight.
  static Tween AmbientSkyColor(Color end, float duration);
  static Tween AmbientEquatorColor(Color end, float duration);
  static Tween AmbientGroundColor(Color end, float duration);
  static Tween AmbientIntensity(float end, float duration);

  // Stands for RenderSettings as a tween target.
  static const Object* SettingsTarget();
};

}  // namespace engine
