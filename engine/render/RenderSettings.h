#pragma once
// Scene-wide lighting and fog. Plain values: triggers and tweens set them directly.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Light;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
// Skybox lights from the sky gradient; Trilight from the three ambient colours; Flat from one.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3 };

class RenderSettings {
 public:
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogStartDistance = 0.0f;
  static inline float fogEndDistance = 300.0f;
  static inline float fogDensity = 0.01f;

  static inline AmbientMode ambientMode = AmbientMode::Skybox;
  // The flat ambient colour and the sky colour of the trilight are the same value.
  static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
  static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
  static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
  static inline float ambientIntensity = 1.0f;
  static inline float reflectionIntensity = 1.0f;

  // The gradient sky drawn by cameras that clear to the sky box.
  static inline Color skyboxTopColor{0.33f, 0.52f, 0.78f, 1.0f};
  static inline Color skyboxHorizonColor{0.75f, 0.80f, 0.86f, 1.0f};
  static inline Color skyboxBottomColor{0.35f, 0.33f, 0.30f, 1.0f};

  // The light that casts the shadow map; when none, the brightest directional light.
  static inline Ref<Light> sun;

  static Color AmbientLight() { return ambientSkyColor; }
  static void SetAmbientLight(Color c) { ambientSkyColor = c; }
  // Back to the defaults above (tests, scene loads).
  static void Reset();
};

}  // namespace engine
