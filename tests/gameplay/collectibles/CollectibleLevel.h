#pragma once
// The test level with collectibles placed on its first straight: the line starts at (0, 0.5, 0)
// and runs along +z at 10 units a second over a track that ends at z = 11.
#include <gtest/gtest.h>

#include <string>

#include "FakePages.h"
#include "LevelFixture.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/collectibles/CollectibleTypes.h"
#include "gameplay/collectibles/Diamond.h"

namespace collectibles_test {

// A body's trigger volume of `size` at `at` carrying T.
template <class T>
T* MakeVolume(const std::string& name, engine::Vector3 at, engine::Vector3 size = {2, 2, 0.5f},
              engine::Transform* parent = nullptr) {
  engine::GameObject* g = engine::GameObject::Create(name);
  if (parent) g->GetTransform()->SetParent(parent, false);
  g->GetTransform()->SetPosition(at);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(size);
  return g->AddComponent<T>();
}

// A diamond as levels author it: a trigger box, a mesh, the diamond.
inline Veltor::Diamond* MakeDiamond(engine::Vector3 at, bool fake = false) {
  engine::GameObject* g = engine::GameObject::Create("Diamond");
  g->GetTransform()->SetPosition(at);
  g->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  g->AddComponent<engine::MeshRenderer>();
  auto* d = g->AddComponent<Veltor::Diamond>();
  d->fake = fake;
  return d;
}

// Builds one object named `name`; stands in for an effect template.
class NamedTemplate : public engine::Template {
 public:
  explicit NamedTemplate(std::string name) : engine::Template(name), objectName_(std::move(name)) {}
  engine::GameObject* Build(engine::Scene* scene, engine::Transform* parent) const override {
    engine::GameObject* g = engine::GameObject::Create(objectName_, scene);
    if (parent) g->GetTransform()->SetParent(parent, false);
    return g;
  }

 private:
  std::string objectName_;
};

class CollectibleLevel : public gameplay_test::LevelFixture {
 protected:
  void BeforeLoad() override {
    Veltor::RegisterCollectibleTypes();
    pages_ = gameplay_test::RecordingPages::Create();
  }
  void SetUp() override {
    LevelFixture::SetUp();
    if (HasFatalFailure()) return;
    line_->OnDie.Add([this] {
      ++deaths_;
      deathTime_ = engine::Time::GameTime();
    });
  }
  // Starts the run with a tap and returns the game time of the start.
  double StartRun() {
    Tap();
    start_ = engine::Time::GameTime();
    return start_;
  }
  void RunFor(double seconds) { RunUntil(engine::Time::GameTime() + seconds); }

  gameplay_test::RecordingPages* pages_ = nullptr;
  int deaths_ = 0;
  double deathTime_ = -1;
};

}  // namespace collectibles_test
