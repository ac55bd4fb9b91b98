#pragma once
// The scene fog as one record: authored on fog triggers and crowns, snapshotted by crowns. The sky
// (the line's camera background) always follows the fog colour.
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Veltor {

struct FogSetting {
  bool fog = false;
  engine::Color fogColor{0, 0, 0, 0};
  engine::FogMode fogMode = engine::FogMode::Linear;
  float fogStartDistance = 0;
  float fogEndDistance = 0;
  float fogDensity = 0;
  // The tweens of the last timed SetFog of this record (not authored).
  engine::Tween color;
  engine::Tween start;
  engine::Tween end;
  engine::Tween density;
  engine::Tween camera;

  // The render settings' fog now, without tweens.
  static FogSetting GetFogSetting();
  // At once, camera background included.
  void SetFog();
  // On/off and mode at once; colour, distances, density and the camera background tweened. Replaces
  // this record's previous timed application.
  void SetFog(float duration, engine::Ease ease);

  static void Reflect(engine::TypeBuilder<FogSetting>& t) {
    t.Field("fog", &FogSetting::fog)
        .Field("fogColor", &FogSetting::fogColor)
        .Field("fogMode", &FogSetting::fogMode)
        .Field("fogStartDistance", &FogSetting::fogStartDistance)
        .Field("fogEndDistance", &FogSetting::fogEndDistance)
        .Field("fogDensity", &FogSetting::fogDensity);
  }
};

}  // namespace Veltor
