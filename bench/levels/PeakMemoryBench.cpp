// Peak memory of every shipped level, one whole process per run as a user would start it: the
// largest resident set the process reached (as the kernel counts it for `/usr/bin/time -v`),
// reported in MB as min and median of repeated runs and as a ratio to the goal.
//
//   peak_memory_bench [RUNS]                 headless, start to win (`--headless --autoplay`):
//                                            goal 100 MB (default 3 runs per level)
//   peak_memory_bench [RUNS] --window [S]    in a window on $DISPLAY for S seconds of the level
//                                            (default 20): goal 180 MB
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/GameProcess.h"

namespace {

using bench_support::Median;
using bench_support::ReadFile;
using bench_support::Spawn;

constexpr double kHeadlessGoalMb = 100;
constexpr double kWindowGoalMb = 180;

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  bool window = false;
  std::string seconds = "20";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
      if (i + 1 < argc && std::atof(argv[i + 1]) > 0) seconds = argv[++i];
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  if (window && std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "--window needs a display ($DISPLAY)\n");
    return 1;
  }
  const std::optional<bench_support::LevelSetUp> setUp = bench_support::SetUpLevels("peak-memory-bench", LINEGAME_EXE);
  if (!setUp) return 1;
  const std::filesystem::path& scratch = setUp->scratch;
  const std::vector<std::string>& keys = setUp->keys;
  const double goal = window ? kWindowGoalMb : kHeadlessGoalMb;
  std::printf("%s, goal %.0f MB\n",
              window ? ("window, " + seconds + " s of each level").c_str() : "headless, whole level", goal);
  std::printf("%-9s %8s %9s %7s\n", "level", "min_mb", "median_mb", "goal_x");
  for (const std::string& key : keys) {
    std::vector<double> mb;
    for (int i = 0; i < runs; ++i) {
      // A fresh store each time: a stored record must not change the run.
      const std::filesystem::path data = scratch / (key + "-" + std::to_string(i));
      std::filesystem::create_directories(data);
      setenv("LINEGAME_DATA_DIR", data.c_str(), 1);
      std::vector<std::string> args = {LINEGAME_EXE, "--level", key, "--autoplay"};
      if (window) {
        args.insert(args.end(), {"--seconds", seconds});
      } else {
        args.insert(args.begin() + 1, "--headless");
      }
      bench_support::ProcessUse use;
      const int status = Spawn(args, (data / "log.txt").string(), &use);
      const long peakKb = use.peakKb;
      if (status != 0) {
        std::fprintf(stderr, "%s: run %d failed (status %d); see %s\n", key.c_str(), i, status,
                     (data / "log.txt").c_str());
        return 1;
      }
      mb.push_back(static_cast<double>(peakKb) / 1024.0);
    }
    const double best = *std::min_element(mb.begin(), mb.end());
    // Below 1 the goal is met; the ratio is of the median, the figure a user sees most often.
    std::printf("%-9s %8.1f %9.1f %7.2f\n", key.c_str(), best, Median(mb), Median(mb) / goal);
  }
  std::filesystem::remove_all(scratch);
  return 0;
}
