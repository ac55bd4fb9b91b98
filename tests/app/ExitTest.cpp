// The game's own exits, through the real program: whatever ends a run, what it stored is on disk
// for the next launch and for the save tool.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempDir.h"

extern char** environ;

namespace {

struct Finished {
  int exitCode = -1;  // -1 when the program did not exit by itself
  std::string output;
};

// Runs a program with LINEGAME_DATA_DIR set to `dataDir`, its standard output and error collected.
Finished RunProgram(const std::string& dataDir, const std::string& commandLine) {
  const std::string cmd = "LINEGAME_DATA_DIR=" + dataDir + " " + commandLine + " 2>&1";
  Finished f;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return f;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) f.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
  return f;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

std::string Linegame(const std::string& args) {
  return std::string(LINEGAME_EXE) + " " + args;
}

constexpr const char* kRecordKey = "VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDLevel2";

TEST(GameExit, TheNextRunAndTheSaveToolSeeTheRecordOfAWin) {
  test_support::TempDir dir("exit-test");
  const std::string first = dir.File("first.json"), second = dir.File("second.json");

  const Finished win =
      RunProgram(dir.Path().string(), Linegame("--headless --level Level2 --autoplay --tap-at 0.1 --seconds 75 "
                                               "--summary " +
                                               first));
  ASSERT_EQ(win.exitCode, 0) << win.output;
  const auto j = ReadJson(first);
  ASSERT_EQ(j["line"]["Won"], true) << j.dump(2);
  const auto expected = nlohmann::json{{"level", "Level2"}, {"progress", 100}, {"diamonds", 10}, {"crowns", 3}};
  EXPECT_EQ(j["record"], expected);
  EXPECT_EQ(win.output.find("device not closed"), std::string::npos) << win.output;

  const Finished list = RunProgram(dir.Path().string(), std::string(LINEGAME_SAVE_EXE) + " list");
  ASSERT_EQ(list.exitCode, 0) << list.output;
  EXPECT_NE(list.output.find(std::string(kRecordKey) +
                             "\tscrambled\t\"{\\\"progress\\\":100,\\\"diamond\\\":10,\\\"checkpoint\\\":3}\""),
            std::string::npos)
      << list.output;

  // The next launch, no tap: it shows the stored record.
  const Finished next =
      RunProgram(dir.Path().string(), Linegame("--headless --level Level2 --seconds 1 --summary " + second));
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(ReadJson(second)["record"], expected);
}

// A child whose standard error is read until it says a line, then sent a signal.
class Signalled {
 public:
  // `env` entries ("NAME=value") are added to, or replace, the test's own environment.
  Signalled(const std::vector<std::string>& env, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      bool replaced = false;
      for (const auto& mine : env) replaced |= entry.rfind(mine.substr(0, mine.find('=') + 1), 0) == 0;
      if (!replaced) all.push_back(entry);
    }
    std::vector<char*> argv{const_cast<char*>(LINEGAME_EXE)}, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : all) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, LINEGAME_EXE, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    err_ = fdopen(fds[0], "r");
  }
  ~Signalled() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (err_) fclose(err_);
  }
  // Reads until a line containing `text`; false when the output ends first.
  bool WaitForLine(const std::string& text) {
    char line[4096];
    while (err_ && fgets(line, sizeof line, err_)) {
      output_ += line;
      if (std::string(line).find(text) != std::string::npos) return true;
    }
    return false;
  }
  Finished SignalAndWait(int signal) {
    Finished f;
    if (pid_ <= 0 || kill(pid_, signal) != 0) return f;
    char buffer[4096];
    for (size_t n; err_ && (n = fread(buffer, 1, sizeof buffer, err_)) > 0;) output_.append(buffer, n);
    int status = 0;
    waited_ = waitpid(pid_, &status, 0) == pid_;
    if (waited_ && WIFEXITED(status)) f.exitCode = WEXITSTATUS(status);
    f.output = output_;
    return f;
  }
  bool Started() const { return pid_ > 0 && err_; }
  const std::string& Output() const { return output_; }

 private:
  pid_t pid_ = -1;
  FILE* err_ = nullptr;
  bool waited_ = false;
  std::string output_;
};

// The line waits for its first tap for ever; only the exit save can put the level's zero record, made
// as the summary reads it, into the file. The window's run ends the same way (as when it is closed).
TEST(GameExit, SignalsEndTheRunAsANormalExitThatSavesTheStore) {
  struct Case {
    const char* name;
    int signal;
    std::vector<std::string> mode;
    const char* logLine;
  };
  const Case cases[] = {
      {"SIGINT", SIGINT, {"--headless", "--seconds", "100000"}, "Quitting on SIGINT."},
      {"SIGTERM", SIGTERM, {"--headless", "--seconds", "100000"}, "Quitting on SIGTERM."},
      {"SIGTERM to a window", SIGTERM, {"--no-vsync"}, "Quitting on SIGTERM."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir("exit-signal");
    const std::string summary = dir.File("summary.json");
    std::vector<std::string> args{"--level", "Level2", "--summary", summary};
    args.insert(args.end(), c.mode.begin(), c.mode.end());
    Signalled game({"LINEGAME_DATA_DIR=" + dir.Path().string(), "SDL_VIDEODRIVER=offscreen"}, args);
    ASSERT_TRUE(game.Started());
    if (!game.WaitForLine("Successfully load Level2.")) {
      if (game.Output().find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen window here: " << game.Output();
      FAIL() << game.Output();
    }
    const Finished f = game.SignalAndWait(c.signal);
    EXPECT_EQ(f.exitCode, 0) << f.output;
    EXPECT_NE(f.output.find(c.logLine), std::string::npos) << f.output;
    EXPECT_EQ(ReadJson(summary)["record"]["progress"], 0);

    const Finished get = RunProgram(dir.Path().string(), std::string(LINEGAME_SAVE_EXE) + " get " + kRecordKey);
    EXPECT_EQ(get.exitCode, 0) << get.output;
    EXPECT_EQ(get.output, "\"{\\\"progress\\\":0,\\\"diamond\\\":0,\\\"checkpoint\\\":0}\"\n");
  }
}

}  // namespace
