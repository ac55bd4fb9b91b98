// A file the run was asked to write either holds the result or the run fails: a full disk or a
// path that cannot be written never ends in status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Starts the real game executable in a shell, once for each kind of output file, and judges it by
// exit status and stderr. Targets that cannot be written must give a failing status and an error
// naming the path; writable ones must end in status 0. Each test keeps its files and the game's
// data in its own temporary directory.
struct Output {
  const char* name;
  std::string option;  // followed by the path
};

// The path is appended directly, so each option carries its own separator: a space, or the "="
// after the screenshot's time.
const Output kOutputs[] = {
    {"summary", "--summary "},
    {"tap-record", "--record "},
    {"screenshot", "--screenshot-at 0.05="},
};

struct Outcome {
  int status;
  std::string err;
};

Outcome RunGame(const test_support::TempDir& dir, const std::string& args) {
  const std::string err = dir.File("stderr.txt");
  // A hung run is ended by timeout after 120 s, which then exits with 124.
  const std::string cmd = "LINEGAME_DATA_DIR=" + dir.File("data") + " timeout 120 " + std::string(LINEGAME_EXE) +
                          " --headless --scene Demo --frames 6 " + args + " > /dev/null 2> " + err;
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  // system returns a wait status, not the exit code; -1 stands for a command that did not exit
  // normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(WrittenFiles, UnwritableTargetsFailTheRun) {
  test_support::TempDir dir;
  std::ofstream(dir.File("plain-file")) << "x";
  // /dev/full opens but fails on writing, while a path below a plain file cannot even be opened.
  const std::string underAFile = dir.File("plain-file") + "/out";
  for (const Output& o : kOutputs) {
    for (const std::string& target : {std::string("/dev/full"), underAFile}) {
      SCOPED_TRACE(std::string(o.name) + " to " + target);
      const Outcome r = RunGame(dir, o.option + target);
      EXPECT_NE(r.status, 0) << r.err;
      EXPECT_NE(r.status, -1) << "the run did not end normally";
      EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
    }
  }
}

TEST(WrittenFiles, WritableTargetsHoldTheResult) {
  test_support::TempDir dir;
  for (const Output& o : kOutputs) {
    SCOPED_TRACE(o.name);
    const std::string target = dir.File(std::string(o.name) + ".out");
    const Outcome r = RunGame(dir, o.option + target);
    EXPECT_EQ(r.status, 0) << r.err;
    std::error_code ec;
    EXPECT_GT(fs::file_size(target, ec), 0u) << ec.message();
  }
}

}  // namespace
