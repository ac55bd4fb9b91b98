#pragma once
// Whole game processes for the benchmarks that measure what a user would: one process per run,
// started as from a shell.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench_support {

// What a finished process used.
struct ProcessUse {
  double cpuSeconds = 0;  // user + system: less disturbed than wall time on a busy machine
  long peakKb = 0;        // the largest resident set, as `/usr/bin/time -v` reports it
};

// Runs `args` with stdout and stderr to `output`; the exit status, or -1 when it could not start
// or did not exit by itself. `use`, when given, receives what the process used.
int Spawn(const std::vector<std::string>& args, const std::string& output, ProcessUse* use = nullptr);

std::string ReadFile(const std::filesystem::path& file);

// The catalogue's level keys in order, as `exe --list-levels` prints them (empty on failure).
std::vector<std::string> LevelKeys(const std::string& exe, const std::filesystem::path& scratch);

// A fresh scratch folder ("/tmp/NAME-XXXXXX") and the catalogue's level keys, which a bench over
// every level starts from; none, with the reason on stderr, when either cannot be had.
struct LevelSetUp {
  std::filesystem::path scratch;
  std::vector<std::string> keys;
};
std::optional<LevelSetUp> SetUpLevels(const std::string& name, const std::string& exe);

double Median(std::vector<double> v);

}  // namespace bench_support
