// Every shipped level played headless from start to win by its tap fields, one whole process per
// run, as a user would start it: `linegame --headless --level KEY --autoplay`. The run stops by
// itself 3 s after the win. Reports frames per second of wall-clock time (process start, scene
// load and exit included) against the goal of 20,000, as min and median of repeated runs, and the
// same from the least CPU time a run took (user + system). Then the start-up alone: the first
// level started for one frame.
//
//   whole_run_bench [RUNS]     (default 10 runs per level)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalFramesPerSecond = 20000;

// Runs `args` with stdout and stderr to `output`; the exit status, or -1. `cpuSeconds` gets the
// process's user and system time (less disturbed than wall time on a busy machine).
int Spawn(const std::vector<std::string>& args, const std::string& output, double* cpuSeconds = nullptr) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
  if (cpuSeconds)
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return WEXITSTATUS(status);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LevelKeys(const std::filesystem::path& scratch) {
  const std::string out = (scratch / "levels.txt").string();
  std::vector<std::string> keys;
  if (Spawn({LINEGAME_EXE, "--list-levels"}, out) != 0) return keys;
  std::istringstream lines(ReadFile(out));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string index, key;
    if (std::getline(fields, index, '\t') && std::getline(fields, key, '\t')) keys.push_back(key);
  }
  return keys;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Process start of the first level: start-up, scene load and one frame, what every run pays
// before its frames (min and median of `runs`, wall and CPU seconds).
void ReportStartUp(const std::filesystem::path& scratch, const std::string& key, int runs) {
  std::vector<double> seconds, cpu;
  for (int i = 0; i < runs; ++i) {
    const std::filesystem::path data = scratch / ("start-" + std::to_string(i));
    std::filesystem::create_directories(data);
    setenv("LINEGAME_DATA_DIR", data.c_str(), 1);
    const auto t0 = std::chrono::steady_clock::now();
    double cpuSeconds = 0;
    if (Spawn({LINEGAME_EXE, "--headless", "--level", key, "--frames", "1"}, (data / "log.txt").string(),
              &cpuSeconds) != 0) {
      std::fprintf(stderr, "start-up run %d of %s failed; see %s\n", i, key.c_str(), (data / "log.txt").c_str());
      return;
    }
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(cpuSeconds);
  }
  std::printf("start-up (%s, 1 frame): min %.3f s, median %.3f s; cpu min %.3f s, median %.3f s\n", key.c_str(),
              *std::min_element(seconds.begin(), seconds.end()), Median(seconds),
              *std::min_element(cpu.begin(), cpu.end()), Median(cpu));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  char pattern[] = "/tmp/whole-run-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path scratch = pattern;
  const std::vector<std::string> keys = LevelKeys(scratch);
  if (keys.empty()) {
    std::fprintf(stderr, "no levels listed by %s --list-levels\n", LINEGAME_EXE);
    return 1;
  }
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
      double cpuSeconds = 0;
      const int status = Spawn({LINEGAME_EXE, "--headless", "--level", key, "--autoplay", "--summary", summary},
                               (data / "log.txt").string(), &cpuSeconds);
      cpu.push_back(cpuSeconds);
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
