/*
 * Builds tweens for materials, lights, cameras and the scene-wide render settings. Each hands
 * Tweens::To a getter, a setter, an end value and a duration, then sets the target by which the
 * tween can be stopped. Plain object fields go through FieldTween and static settings through
 * SettingsTween, while material properties are reached by name through the material's own get and
 * set methods.
 */
#include "engine/render/RenderTweens.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Callers must return at once when this is false, because the getters and setters they would build
// use the pointer without testing it.
bool Check(const void* target, const char* what) {
  if (target) return true;
  Logger("Tweens").Error(std::string("Can't tween a missing ") + what);
  return false;
}

// A tween of a field of `target` (read and written through the pointer while the target lives).
template <class T, class O>
Tween FieldTween(O* target, T O::*field, T end, float duration) {
  // The lambdas hold a bare pointer, so SetTarget is what ties the tween to the object's life.
  // Without it, a step taken after the object is gone would use freed memory.
  return Tweens::To<T>([target, field] { return target->*field; }, [target, field](const T& v) { target->*field = v; },
                       end, duration)
      .SetTarget(target);
}

// Keeps the address of value for as long as the tween runs, so it must be a variable that outlives
// the tween. The static members of RenderSettings do.
template <class T>
Tween SettingsTween(T& value, T end, float duration) {
  T* p = &value;
  return Tweens::To<T>([p] { return *p; }, [p](const T& v) { *p = v; }, end, duration)
      .SetTarget(RenderTweens::SettingsTarget());
}

}  // namespace

Tween RenderTweens::MaterialColor(Material* m, Color end, float duration, std::string property) {
  if (!Check(m, "material")) return {};
  // The property name is captured by copy, since the parameter is gone by the time the tween runs.
  return Tweens::To<Color>([m, property] { return m->GetColor(property); },
                           [m, property](const Color& c) { m->SetColor(property, c); }, end, duration)
      .SetTarget(m);
}

Tween RenderTweens::MaterialFade(Material* m, float alpha, float duration, std::string property) {
  if (!Check(m, "material")) return {};
  return Tweens::To<float>([m, property] { return m->GetColor(property).a; },
                           [m, property](const float& a) {
                             // The colour is read afresh at each step and only its alpha replaced,
                             // so red, green and blue changes made meanwhile survive. Fading (1,
                             // 0.5, 0, 1) to 0 ends at (1, 0.5, 0, 0).
                             Color c = m->GetColor(property);
                             c.a = a;
                             m->SetColor(property, c);
                           },
                           alpha, duration)
      .SetTarget(m);
}

Tween RenderTweens::MaterialFloat(Material* m, float end, float duration, std::string property) {
  if (!Check(m, "material")) return {};
  return Tweens::To<float>([m, property] { return m->GetFloat(property); },
                           [m, property](const float& v) { m->SetFloat(property, v); }, end, duration)
      .SetTarget(m);
}

Tween RenderTweens::LightColor(Light* l, Color end, float duration) {
  if (!Check(l, "light")) return {};
  // T is deduced from both the field and the end value, so the two must have exactly the same
  // type.
  return FieldTween(l, &Light::color, end, duration);
}
Tween RenderTweens::LightIntensity(Light* l, float end, float duration) {
  if (!Check(l, "light")) return {};
  return FieldTween(l, &Light::intensity, end, duration);
}
Tween RenderTweens::LightShadowStrength(Light* l, float end, float duration) {
  if (!Check(l, "light")) return {};
  return FieldTween(l, &Light::shadowStrength, end, duration);
}

Tween RenderTweens::CameraFieldOfView(Camera* c, float end, float duration) {
  if (!Check(c, "camera")) return {};
  return FieldTween(c, &Camera::fieldOfView, end, duration);
}
Tween RenderTweens::CameraFarClipPlane(Camera* c, float end, float duration) {
  if (!Check(c, "camera")) return {};
  return FieldTween(c, &Camera::farClipPlane, end, duration);
}
Tween RenderTweens::CameraBackgroundColor(Camera* c, Color end, float duration) {
  if (!Check(c, "camera")) return {};
  return FieldTween(c, &Camera::backgroundColor, end, duration);
}

// The settings tweens skip Check because they work on static values, which need no object to
// exist.
Tween RenderTweens::FogColor(Color end, float duration) {
  return SettingsTween(RenderSettings::fogColor, end, duration);
}
Tween RenderTweens::FogDensity(float end, float duration) {
  return SettingsTween(RenderSettings::fogDensity, end, duration);
}
Tween RenderTweens::FogStartDistance(float end, float duration) {
  return SettingsTween(RenderSettings::fogStartDistance, end, duration);
}
Tween RenderTweens::FogEndDistance(float end, float duration) {
  return SettingsTween(RenderSettings::fogEndDistance, end, duration);
}
Tween RenderTweens::AmbientSkyColor(Color end, float duration) {
  return SettingsTween(RenderSettings::ambientSkyColor, end, duration);
}
Tween RenderTweens::AmbientEquatorColor(Color end, float duration) {
  return SettingsTween(RenderSettings::ambientEquatorColor, end, duration);
}
Tween RenderTweens::AmbientGroundColor(Color end, float duration) {
  return SettingsTween(RenderSettings::ambientGroundColor, end, duration);
}
Tween RenderTweens::AmbientIntensity(float end, float duration) {
  return SettingsTween(RenderSettings::ambientIntensity, end, duration);
}

// Made on the first call and shared from then on, so every settings tween carries the same address
// and one Kill reaches them all. It holds none of the settings; only its identity matters.
const Object* RenderTweens::SettingsTarget() {
  static const Object target("RenderSettings");
  return &target;
}

}  // namespace engine
