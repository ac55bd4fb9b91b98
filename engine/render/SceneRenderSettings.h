#pragma once
// The fog, ambient light and sky of a scene, as a component a scene document can carry:
//   {"type": "SceneRenderSettings", "fog": true, "fogMode": "Linear", "fogColor": [0.6, 0.7, 0.9],
//    "fogStartDistance": 20, "fogEndDistance": 120, "ambientMode": "Flat", "ambientSkyColor": [0.3, 0.3, 0.35]}
// It puts every one of its values into RenderSettings when it wakes (so a field left out means
// the default, not whatever the previous scene set), and again on Apply().
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings final : public Behaviour {
 public:
  // The defaults are those of RenderSettings::Reset().
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  float fogDensity = 0.01f;

  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
  float ambientIntensity = 1.0f;
  float reflectionIntensity = 1.0f;

  Color skyboxTopColor{0.33f, 0.52f, 0.78f, 1.0f};
  Color skyboxHorizonColor{0.75f, 0.80f, 0.86f, 1.0f};
  Color skyboxBottomColor{0.35f, 0.33f, 0.30f, 1.0f};

  Ref<Light> sun;

  // Writes the values into RenderSettings.
  void Apply();
  // Takes the current RenderSettings as its values (for tools that save a scene as it looks).
  void Capture();

  void Awake() override { Apply(); }
};

}  // namespace engine
