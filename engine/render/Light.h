#pragma once
// A light: directional (like the sun; only its rotation matters) or point (position and range).
// The brightest shadowed directional light casts the scene's one shadow map.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Behaviour {
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;  // spot lights are drawn as point lights
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;  // 0..1: how dark shadows get
  float shadowBias = 0.05f;
  uint32_t cullingMask = 0xFFFFFFFFu;

  // Enabled lights in creation order.
  static std::vector<Light*> AllLights();
};

}  // namespace engine
