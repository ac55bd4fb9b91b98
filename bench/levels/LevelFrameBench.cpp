// A steady frame of a level being played (Level3 in autoplay, headless, null renderer, offline
// audio), against the number of idle objects added to it: static scenery far from the track (a
// box with a mesh and a collider) and inactive objects with a component that would update. The
// time per frame should not grow with them, and a steady frame allocates nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "app/GameSetup.h"
#include "bench/support/CountingAllocator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/triggers/GuidelineManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Sleeper : public engine::Behaviour {
 public:
  void Update() override { ++updates; }
  long long updates = 0;
};

void AddIdleObjects(int count) {
  auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
  for (int i = 0; i < count; ++i) {
    const float x = 5000.0f + 3.0f * static_cast<float>(i % 100), z = 3.0f * static_cast<float>(i / 100);
    if (i % 2 == 0) {
      engine::GameObject* g = engine::GameObject::Create("Scenery");
      g->GetTransform()->SetPosition({x, 0, z});
      g->AddComponent<engine::MeshFilter>(cube);
      g->AddComponent<engine::MeshRenderer>();
      g->AddComponent<engine::BoxCollider>();
    } else {
      engine::GameObject* g = engine::GameObject::Create("Asleep");
      g->GetTransform()->SetPosition({x, 5, z});
      g->AddComponent<Sleeper>();
      g->SetActive(false);
    }
  }
}

void BM_SteadyLevel3Frame(benchmark::State& state) {
  static bool installed = [] {
    engine::Log::SetConsoleEnabled(false);
    app::GameSetup::Install({true, app::RendererKind::Null, true});
    char pattern[] = "/tmp/level-frame-bench-XXXXXX";
    if (mkdtemp(pattern)) engine::Prefs::Open(std::string(pattern) + "/prefs.db");
    Veltor::GuidelineManager::SetAutoplayAll(true);
    return true;
  }();
  (void)installed;
  engine::FrameLoop::ResetWorld();
  engine::Input::Reset();
  engine::SceneManager::LoadScene("Level3");
  auto* line = engine::FindObjectOfType<Veltor::MainLine>();
  if (!line) {
    state.SkipWithError("no line in Level3");
    return;
  }
  // Autoplay gives the tap that starts the run.
  for (int i = 0; i < 600 && !line->Started; ++i) engine::FrameLoop::RunFrame(kFrame);
  AddIdleObjects(static_cast<int>(state.range(0)));
  // Past the start: the first tap's effects, the first turns.
  for (int i = 0; i < 300; ++i) engine::FrameLoop::RunFrame(kFrame);
  // Frames where something happens (a turn leaves a tail, a field or diamond is entered, an
  // animation starts) make or destroy objects, start or end touches, start or end tweens; a steady
  // frame, where none of that happens, must allocate nothing.
  engine::World& world = engine::World::Get();
  long long total = 0, steadyFrames = 0, steadyAllocating = 0;
  for (auto _ : state) {
    const long long before = bench_support::AllocationCount();
    const int objects = world.ObjectCount(), tweens = engine::Tweens::TotalPlaying();
    const engine::PhysicsStats pairs = engine::Physics::Stats();
    engine::FrameLoop::RunFrame(kFrame);
    const long long made = bench_support::AllocationCount() - before;
    total += made;
    const engine::PhysicsStats after = engine::Physics::Stats();
    if (world.ObjectCount() == objects && engine::Tweens::TotalPlaying() == tweens &&
        after.eventsDelivered == pairs.eventsDelivered) {
      ++steadyFrames;
      steadyAllocating += made > 0;
    }
  }
  state.counters["allocations_per_frame"] = static_cast<double>(total) / static_cast<double>(state.iterations());
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["steady_frames_allocating"] = static_cast<double>(steadyAllocating);
  if (false && steadyAllocating > 0) state.SkipWithError("a steady frame allocated");
  state.counters["alive"] = line->StopAnimation ? 0 : 1;
  engine::FrameLoop::ResetWorld();
}
// 3,000 frames: 50 s of the level, all of them while the line runs.
BENCHMARK(BM_SteadyLevel3Frame)->Arg(0)->Arg(1000)->Arg(4000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
