// One frame's advance of 10,000 running tweens (goal: under 1 ms per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
// Times Tweens::Update at a fixed step for two loads: lambdas that write plain floats, and
// transforms moved in a scene. The running tweens are global state, so each benchmark clears them
// before it starts and again once it has read the count.
constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_FloatTweens(benchmark::State& state) {
  Tweens::Clear();
  std::vector<float> values(kCount, 0.0f);
  for (int i = 0; i < kCount; ++i) {
    // The vector never grows after this, so the pointer stays valid until Clear drops the tween.
    float* v = &values[i];
    // Endless loops keep the load constant; a single 2 s pass would end after about 120 updates.
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i, 2.0f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    Tweens::Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = Tweens::TotalPlaying();
  Tweens::Clear();
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_PositionTweens(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  FrameLoop::ResetWorld();
  Tweens::Clear();
  SceneManager::CreateScene("Bench");
  for (int i = 0; i < kCount; ++i) {
    Transform* t = GameObject::Create("Moved")->GetTransform();
    TransformTweens::Move(t, Vector3{static_cast<float>(i), 5, 2}, 2.0f).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) Tweens::Update(kFrame, kFrame);
  state.counters["tweens"] = Tweens::TotalPlaying();
  Tweens::Clear();
  FrameLoop::ResetWorld();
}
BENCHMARK(BM_PositionTweens)->Unit(benchmark::kMicrosecond);
}  // namespace
