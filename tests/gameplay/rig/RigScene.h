#pragma once
// Small scenes for the rig and trigger tests: the three-level camera rig, and a stand-in body
// tagged "line" that the tests move by hand through trigger volumes.
#include "LevelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "gameplay/rig/CameraController.h"
#include "gameplay/triggers/RigAndTriggerTypes.h"

namespace rig_test {

struct Rig {
  Veltor::CameraController* controller = nullptr;
  engine::Transform* follower = nullptr;
  engine::Transform* holder = nullptr;
  engine::Camera* camera = nullptr;
};

inline Rig MakeRig(engine::Vector3 at = {0, 0, 0}) {
  Rig r;
  engine::GameObject* f = engine::GameObject::Create("CameraFollower");
  f->GetTransform()->SetPosition(at);
  engine::GameObject* h = engine::GameObject::Create("CameraHolder");
  h->GetTransform()->SetParent(f->GetTransform(), false);
  engine::GameObject* c = engine::GameObject::Create("Main Camera");
  c->GetTransform()->SetParent(h->GetTransform(), false);
  c->GetTransform()->SetLocalPosition({0, 0, -20});
  r.camera = c->AddComponent<engine::Camera>();
  r.controller = f->AddComponent<Veltor::CameraController>();
  r.follower = f->GetTransform();
  r.holder = h->GetTransform();
  return r;
}

// A trigger volume of `size` at `at` carrying component T.
template <class T>
T* MakeTrigger(engine::Vector3 at, engine::Vector3 size = {2, 2, 0.5f}) {
  engine::GameObject* g = engine::GameObject::Create("Trigger");
  g->GetTransform()->SetPosition(at);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  return g->AddComponent<T>();
}

// A kinematic box tagged "line"; place it and run a frame to fire the triggers it overlaps.
inline engine::GameObject* MakeProbe(engine::Vector3 at) {
  engine::GameObject* g = engine::GameObject::Create("Probe");
  g->SetTag("line");
  g->GetTransform()->SetPosition(at);
  g->AddComponent<engine::BoxCollider>();
  g->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  return g;
}

// The null renderer with the UI overlay. Installed before the line tests' own set-up, so the render
// module's type list (sprites, cameras) is the one documents are read with.
inline void InstallRendering() {
  engine::Renderer::Install(engine::UiRenderer::WrapBackend(engine::RenderBackend::CreateNull()));
}

class RigWorld : public gameplay_test::World {
 protected:
  void SetUp() override {
    InstallRendering();
    World::SetUp();
    Veltor::RegisterRigAndTriggerTypes();
    engine::SceneManager::CreateScene("Rig");
  }
  void TearDown() override {
    World::TearDown();
    engine::Renderer::Uninstall();
  }
  // Runs frames until at least `seconds` of game time passed.
  void RunFor(double seconds, double frame = gameplay_test::kFrame) {
    const double end = engine::Time::GameTime() + seconds - 1e-9;
    while (engine::Time::GameTime() < end) engine::FrameLoop::RunFrame(frame);
  }
};

}  // namespace rig_test
