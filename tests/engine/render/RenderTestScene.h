#pragma once
// The lit, fogged test scene shared by the GL and null backend tests: white boxes turned 45° at
// growing distances (scaled to look alike), lit from the left, linear fog of a known colour.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace rendertest {

inline constexpr engine::Color kFogColor{0.75f, 0.35f, 0.55f, 1.0f};
inline constexpr float kFogStart = 2.0f;
inline constexpr float kFogEnd = 40.0f;
inline constexpr float kAmbient = 0.2f;

struct FogScene {
  engine::Camera* camera = nullptr;
  engine::Light* light = nullptr;
  std::vector<engine::GameObject*> boxes;
  std::shared_ptr<engine::Material> material;
};

inline engine::GameObject* AddBox(engine::Vector3 position, float scale, std::shared_ptr<engine::Material> m) {
  using namespace engine;
  GameObject* g = GameObject::Create("Box");
  g->GetTransform()->SetPosition(position);
  g->GetTransform()->SetEulerAngles({0, 45, 0});
  g->GetTransform()->SetLocalScale({scale, scale, scale});
  g->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
  g->AddComponent<MeshRenderer>(std::move(m));
  return g;
}

inline FogScene BuildFogScene() {
  using namespace engine;
  FogScene s;
  RenderSettings::Reset();
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogColor = kFogColor;
  RenderSettings::fogStartDistance = kFogStart;
  RenderSettings::fogEndDistance = kFogEnd;
  RenderSettings::ambientMode = AmbientMode::Flat;
  RenderSettings::ambientSkyColor = Color(kAmbient, kAmbient, kAmbient, 1);

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  s.camera = camObj->AddComponent<Camera>();
  s.camera->clearFlags = CameraClearFlags::SolidColor;
  s.camera->backgroundColor = Color::Black();
  s.camera->farClipPlane = 100;

  GameObject* lightObj = GameObject::Create("Sun");
  lightObj->GetTransform()->SetEulerAngles({30, 90, 0});  // travels right and down
  s.light = lightObj->AddComponent<Light>();

  s.material = std::make_shared<Material>("Standard", "BoxWhite");
  s.material->SetFloat("_Glossiness", 0.0f);  // no highlight: faces are flat colours
  s.boxes.push_back(AddBox({-2.5f, 0, 6}, 1.0f, s.material));
  s.boxes.push_back(AddBox({0, 0, 14}, 14.0f / 6, s.material));
  s.boxes.push_back(AddBox({10, 0, 26}, 26.0f / 6, s.material));
  s.boxes.push_back(AddBox({0, 14, 50}, 50.0f / 6, s.material));  // beyond the fog's end
  return s;
}

}  // namespace rendertest
