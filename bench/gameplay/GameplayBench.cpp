// A headless run of the test level at frames of 1/60 s, played by scripted taps: start, the two
// turns, off the ledge, onto the lower track and into the wall, then a second of the remains.
// The figure is simulated frames per second of wall-clock time (loading is not timed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "../../tests/support/HeadlessRun.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "gameplay/line/GameplayTypes.h"
#include "gameplay/line/MainLine.h"

namespace {

using test_support::kFrame;
using test_support::TapAndFrame;

void Install() {
  test_support::InstallHeadlessEngine();
  Veltor::RegisterGameplayTypes();
  char pattern[] = "/tmp/gameplay-bench-XXXXXX";
  if (mkdtemp(pattern)) engine::Prefs::Open(std::string(pattern) + "/prefs.db");
}

Veltor::MainLine* LoadPrepared() {
  engine::FrameLoop::ResetWorld();
  engine::Input::Reset();
  engine::Physics::ApplySettings();
  engine::SceneManager::LoadScene("TestLevel");
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  return line && test_support::RunUntilPrepared(*line) ? line : nullptr;
}

void BM_TestLevelRun(benchmark::State& state) {
  static const bool installed = (Install(), true);
  (void)installed;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Veltor::MainLine* line = LoadPrepared();
    state.ResumeTiming();
    if (!line) {
      state.SkipWithError("the test level did not load");
      break;
    }
    // Taps at 0 s, 1 s and 2 s of the run; 6.5 s in all (death at about 4.9 s).
    const int turnFrames[] = {0, 60, 120};
    int next = 0;
    for (int f = 0; f < 390; ++f) {
      if (next < 3 && f == turnFrames[next]) {
        TapAndFrame();
        ++next;
      } else {
        engine::FrameLoop::RunFrame(kFrame);
      }
      ++frames;
    }
    if (!line->Stopped) {
      state.SkipWithError("the scripted run did not end at the wall");
      break;
    }
  }
  // Cached assets go before exit, while the engine's statics still exist.
  engine::FrameLoop::ResetWorld();
  engine::Resources::ClearCache();
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TestLevelRun)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
