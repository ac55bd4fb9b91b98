// Whole runs of the shipped levels, headless at frames of 1/60 s, won by their tap fields
// (autoplay): scene load time, simulated frames per second of wall-clock time, and the process's
// peak memory after the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/triggers/GuidelineManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WinLevel(benchmark::State& state, const std::string& scene) {
  static bool installed = [] {
    engine::Log::SetConsoleEnabled(false);
    app::GameSetup::Install({true, app::RendererKind::Null, true});
    char pattern[] = "/tmp/levels-bench-XXXXXX";
    if (mkdtemp(pattern)) engine::Prefs::Open(std::string(pattern) + "/prefs.db");
    Veltor::GuidelineManager::SetAutoplayAll(true);
    return true;
  }();
  (void)installed;
  long long frames = 0;
  double loadMs = 0;
  bool won = true;
  for (auto _ : state) {
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    auto t0 = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(scene);
    loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    auto* line = engine::FindObjectOfType<Veltor::MainLine>();
    if (!line) {
      state.SkipWithError(("no line in " + scene).c_str());
      return;
    }
    // Autoplay starts the run once the music is cued, and the fields do the rest.
    for (int i = 0; i < 60 * 200 && !line->Won; ++i, ++frames) engine::FrameLoop::RunFrame(kFrame);
    won = won && line->Won;
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["load_ms"] = loadMs / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["won"] = won ? 1 : 0;
  engine::FrameLoop::ResetWorld();
}

BENCHMARK_CAPTURE(BM_WinLevel, Level1, std::string("Level1"))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WinLevel, Level2, std::string("Level2"))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WinLevel, Level3, std::string("Level3"))->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
