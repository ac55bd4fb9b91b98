// Physics step and ground-ray costs in a level-sized scene: 2,000 static boxes, 2,000 trigger
// volumes and one line-like dynamic body moved by translation every step.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

struct Level {
  Rigidbody* line = nullptr;

  Level() {
    Log::SetConsoleEnabled(false);
    FrameLoop::ResetWorld();
    Physics::Install();
    SceneManager::CreateScene("Bench");
    // A winding track of floor tiles with walls and triggers along it.
    for (int i = 0; i < 2000; ++i) {
      GameObject* g = GameObject::Create("Static" + std::to_string(i));
      bool wall = i % 4 == 3;
      g->GetTransform()->SetPosition(
          {float(i % 40) * 2.0f, wall ? 1.0f : -0.5f, float(i / 40) * 2.0f + (wall ? 0.9f : 0)});
      g->AddComponent<BoxCollider>()->SetSize(wall ? Vector3(2, 2, 0.2f) : Vector3(2, 1, 2));
    }
    for (int i = 0; i < 2000; ++i) {
      GameObject* g = GameObject::Create("Trigger" + std::to_string(i));
      g->GetTransform()->SetPosition({float(i % 40) * 2.0f + 1, 0.5f, float(i / 40) * 2.0f});
      auto* box = g->AddComponent<BoxCollider>();
      box->SetIsTrigger(true);
      box->SetSize({1, 1, 1});
    }
    GameObject* g = GameObject::Create("Line");
    g->GetTransform()->SetPosition({0, 0.5f, 0});
    g->AddComponent<BoxCollider>();
    line = g->AddComponent<Rigidbody>();
    line->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    line->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Physics::Simulate(0.02f);
  }
  ~Level() { FrameLoop::ResetWorld(); }
};

void BM_PhysicsStep(benchmark::State& state) {
  Level level;
  Transform* t = level.line->GetTransform();
  float x = 0;
  for (auto _ : state) {
    // Moved like the line: along the track by translation, wrapping back to the start.
    x += 0.2f;
    if (x > 76) x = 0;
    t->SetPosition({x, t->Position().y, 0.5f});
    Physics::Simulate(0.02f);
  }
  state.counters["pairs"] = Physics::Stats().triggerPairs + Physics::Stats().collisionPairs;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FourGroundRays(benchmark::State& state) {
  Level level;
  RaycastHit hit[1];
  const Vector3 corners[4] = {{-0.5f, -0.4f, -0.5f}, {0.5f, -0.4f, -0.5f}, {-0.5f, -0.4f, 0.5f}, {0.5f, -0.4f, 0.5f}};
  const uint32_t mask = ~(1u << 8);
  for (auto _ : state) {
    Vector3 p = level.line->GetTransform()->Position();
    int hits = 0;
    // All four rays, as when the line stands at an edge or is airborne (the game stops at the first hit).
    for (const Vector3& c : corners)
      hits += Physics::RaycastNonAlloc(Ray(p + c + Vector3(0, state.range(0) ? 5.0f : 0.0f, 0), Vector3::Down()), hit,
                                       0.18f, mask, QueryTriggerInteraction::Ignore);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_FourGroundRays)->Arg(0)->Arg(1)->ArgName("airborne")->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
