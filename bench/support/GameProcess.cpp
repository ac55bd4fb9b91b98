/*
 * Starts a program as a child process, waits for it, and reports its exit status and what it used.
 * LevelKeys builds on that: it sends the output of a level listing to a file in the scratch
 * folder, then reads the keys back from it. SetUpLevels makes that folder first and deletes it
 * again if no keys come back; on success the folder is the caller's to remove.
 */
#include "bench/support/GameProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench_support {

// `args` must not be empty, and its first entry is used as a path, since posix_spawn doesn't
// search PATH. The argument array only points into these strings, which stay alive until the child
// has been waited for.
int Spawn(const std::vector<std::string>& args, const std::string& output, ProcessUse* use) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Descriptor 2 becomes a copy of 1, not a second opening of the file, so both streams share one
  // write position and don't overwrite each other.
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
  // wait4 reports the usage of this one child as it reaps it. A child ended by a signal has no
  // exit status and gives -1.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
  if (use) {
    use->cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    use->peakKb = usage.ru_maxrss;
  }
  return WEXITSTATUS(status);
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> LevelKeys(const std::string& exe, const std::filesystem::path& scratch) {
  const std::string out = (scratch / "levels.txt").string();
  std::vector<std::string> keys;
  if (Spawn({exe, "--list-levels"}, out) != 0) return keys;
  std::istringstream lines(ReadFile(out));
  for (std::string line; std::getline(lines, line);) {
    // The key is the second tab-separated field: "3<tab>forest<tab>x" gives "forest". A line
    // without a tab is skipped.
    std::istringstream fields(line);
    std::string index, key;
    if (std::getline(fields, index, '\t') && std::getline(fields, key, '\t')) keys.push_back(key);
  }
  return keys;
}

std::optional<LevelSetUp> SetUpLevels(const std::string& name, const std::string& exe) {
  std::string pattern = "/tmp/" + name + "-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot make a scratch folder %s\n", pattern.c_str());
    return std::nullopt;
  }
  LevelSetUp s{pattern, LevelKeys(exe, pattern)};
  if (s.keys.empty()) {
    std::fprintf(stderr, "no levels listed by %s --list-levels\n", exe.c_str());
    std::filesystem::remove_all(s.scratch);
    return std::nullopt;
  }
  return s;
}

// Needs at least one value. Sorts its own copy; for an even count it averages the middle two, so
// 3, 1, 2, 10 gives 0.5 * (2 + 3) = 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace bench_support
