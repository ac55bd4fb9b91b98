// The bare frame loop: 10,000 objects with a component that does nothing.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace {

class Idle : public engine::Behaviour {
 public:
  // Empty on purpose: with no work in the component, the time measured is what the loop itself
  // spends on its objects.
  void Update() override {}
};

void BM_FrameWith10kIdleObjects(benchmark::State& state) {
  engine::FrameLoop::ResetWorld();
  engine::SceneManager::CreateScene("Bench");
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Idle>();
  engine::FrameLoop::RunFrame(1.0 / 60);  // starts everything
  for (auto _ : state) engine::FrameLoop::RunFrame(1.0 / 60);
  state.SetLabel("per frame");
  // Clears the objects away, so that they do not outlive this benchmark.
  engine::FrameLoop::ResetWorld();
}
BENCHMARK(BM_FrameWith10kIdleObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
