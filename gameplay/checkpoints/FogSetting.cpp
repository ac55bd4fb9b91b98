/*
 * Copies fog between a record and the global render settings: GetFogSetting reads it, and the two
 * SetFog overloads write it back, at once or over a duration. Both writers also pass the fog
 * colour to the current line's camera, if there is one.
 */
#include "gameplay/checkpoints/FogSetting.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTweens.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {
namespace {

engine::Camera* LineCamera() {
  MainLine* line = MainLine::Instance();
  return line ? line->sceneCamera.Get() : nullptr;
}

}  // namespace

FogSetting FogSetting::GetFogSetting() {
  using engine::RenderSettings;
  // A snapshot taken during a fade holds the values reached so far, not the fade's targets.
  FogSetting s;
  s.fog = RenderSettings::fog;
  s.fogColor = RenderSettings::fogColor;
  s.fogMode = RenderSettings::fogMode;
  s.fogStartDistance = RenderSettings::fogStartDistance;
  s.fogEndDistance = RenderSettings::fogEndDistance;
  s.fogDensity = RenderSettings::fogDensity;
  return s;
}

void FogSetting::SetFog() {
  using engine::RenderSettings;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::fogDensity = fogDensity;
  if (engine::Camera* cam = LineCamera()) cam->backgroundColor = fogColor;
}

void FogSetting::SetFog(float duration, engine::Ease ease) {
  using engine::RenderTweens;
  // The switch and the mode have no values in between, so they change before the fade starts.
  engine::RenderSettings::fog = fog;
  engine::RenderSettings::fogMode = fogMode;
  // Two tweens on one setting would fight over it. The camera tween is cleared here too, so an old
  // background fade ends even if no camera is found below.
  for (engine::Tween* t : {&color, &start, &end, &density, &camera}) {
    t->Kill(false);
    t->Reset();
  }
  color = RenderTweens::FogColor(fogColor, duration).SetEase(ease).SetAutoKill(true);
  start = RenderTweens::FogStartDistance(fogStartDistance, duration).SetEase(ease).SetAutoKill(true);
  end = RenderTweens::FogEndDistance(fogEndDistance, duration).SetEase(ease).SetAutoKill(true);
  density = RenderTweens::FogDensity(fogDensity, duration).SetEase(ease).SetAutoKill(true);
  // Without a line camera there is no sky to follow the fog.
  if (engine::Camera* cam = LineCamera())
    camera = RenderTweens::CameraBackgroundColor(cam, fogColor, duration).SetEase(ease).SetAutoKill(true);
}

}  // namespace Veltor
