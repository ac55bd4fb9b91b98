// Every shipped level played headless from start to win by its tap fields, one whole process per
// run, as a user would start it: `linegame --headless --level KEY --autoplay`. The run stops by
// itself 3 s after the win. Reports frames per second of wall-clock time (process start, scene
// load and exit included) against the goal of 20,000, as min and median of repeated runs, and the
// same from the least CPU time a run took (user + system). Then the start-up alone: the first
// level started for one frame.
//
//   whole_run_bench [RUNS]     (default 10 runs per level)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/GameProcess.h"

namespace {

using bench_support::Median;
using bench_support::ReadFile;
using bench_support::Spawn;

constexpr double kGoalFramesPerSecond = 20000;

// Process start of the first level: start-up, scene load and one frame, what every run pays
// before its frames (min and median of `runs`, wall and CPU seconds).
void ReportStartUp(const std::filesystem::path& scratch, const std::string& key, int runs) {
  std::vector<double> seconds, cpu;
  for (int i = 0; i < runs; ++i) {
    const std::filesystem::path data = scratch / ("start-" + std::to_string(i));
    std::filesystem::create_directories(data);
    setenv("LINEGAME_DATA_DIR", data.c_str(), 1);
    const auto t0 = std::chrono::steady_clock::now();
    bench_support::ProcessUse use;
    if (Spawn({LINEGAME_EXE, "--headless", "--level", key, "--frames", "1"}, (data / "log.txt").string(), &use) != 0) {
      std::fprintf(stderr, "start-up run %d of %s failed; see %s\n", i, key.c_str(), (data / "log.txt").c_str());
      return;
    }
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(use.cpuSeconds);
  }
  std::printf("start-up (%s, 1 frame): min %.3f s, median %.3f s; cpu min %.3f s, median %.3f s\n", key.c_str(),
              *std::min_element(seconds.begin(), seconds.end()), Median(seconds),
              *std::min_element(cpu.begin(), cpu.end()), Median(cpu));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::optional<bench_support::LevelSetUp> setUp = bench_support::SetUpLevels("whole-run-bench", LINEGAME_EXE);
  if (!setUp) return 1;
  const std::filesystem::path& scratch = setUp->scratch;
  const std::vector<std::string>& keys = setUp->keys;
  std::printf("%-9s %6s %4s %7s %8s %9s %10s %6s %9s %6s\n", "level", "frames", "won", "min_s", "median_s", "min_fps",
              "median_fps", "goal_x", "min_cpu_s", "cpu_x");
  bool allWon = true;
  for (const std::string& key : keys) {
    std::vector<double> seconds, cpu;
    long long frames = 0;
    bool won = true;
    for (int i = 0; i < runs; ++i) {
      // A fresh store each time: a stored record must not change the run.
      const std::filesystem::path data = scratch / (key + "-" + std::to_string(i));
      std::filesystem::create_directories(data);
      setenv("LINEGAME_DATA_DIR", data.c_str(), 1);
      const std::string summary = (data / "summary.json").string();
      const auto t0 = std::chrono::steady_clock::now();
      bench_support::ProcessUse use;
      const int status = Spawn({LINEGAME_EXE, "--headless", "--level", key, "--autoplay", "--summary", summary},
                               (data / "log.txt").string(), &use);
      cpu.push_back(use.cpuSeconds);
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      const auto j = nlohmann::json::parse(ReadFile(summary), nullptr, false);
      if (status != 0 || !j.is_object()) {
        std::fprintf(stderr, "%s: run %d failed (status %d); see %s\n", key.c_str(), i, status,
                     (data / "log.txt").c_str());
        return 1;
      }
      frames = j.value("frames", 0LL);
      won = won && j["line"].value("Won", false);
    }
    allWon = allWon && won;
    const double best = *std::min_element(seconds.begin(), seconds.end()), median = Median(seconds);
    const double fps = static_cast<double>(frames) / best, medianFps = static_cast<double>(frames) / median;
    const double bestCpu = *std::min_element(cpu.begin(), cpu.end());
    std::printf("%-9s %6lld %4s %7.3f %8.3f %9.0f %10.0f %6.2f %9.3f %6.2f\n", key.c_str(), frames, won ? "yes" : "NO",
                best, median, fps, medianFps, fps / kGoalFramesPerSecond, bestCpu,
                static_cast<double>(frames) / bestCpu / kGoalFramesPerSecond);
  }
  ReportStartUp(scratch, keys.front(), runs);
  std::filesystem::remove_all(scratch);
  if (!allWon) std::printf("A level that is not won runs to the headless bound (600 s with --autoplay).\n");
  return 0;
}
