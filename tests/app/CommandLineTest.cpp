/*
 * Starts the real executable with one bad number per test and expects it to refuse with status 2
 * and a message giving the option, its range and the value. Standard output is dropped; standard
 * error goes to a file that is then searched for the message.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct BadNumber {
  const char* args;
  // Holds the value as the program prints it back, which can differ from the argument: 1e300
  // returns as 1e+300.
  const char* message;
};

// Each of these hung the run (time never reached the end) or fed a broken value to the game.
const BadNumber kBadNumbers[] = {
    {"--seconds nan", "--seconds takes a number from 0 to 1000000, not nan"},
    {"--seconds 1e300", "--seconds takes a number from 0 to 1000000, not 1e+300"},
    {"--frame-ms nan", "--frame-ms takes a number from 0.1 to 1000, not nan"},
    {"--frame-ms 1e-300", "--frame-ms takes a number from 0.1 to 1000, not 1e-300"},
    {"--frame-ms -5", "--frame-ms takes a number from 0.1 to 1000, not -5"},
    {"--frames -3", "--frames takes a number from 0 to 1000000000, not -3"},
    {"--tap-at 1 --tap-at inf", "--tap-at takes a number from 0 to 1000000, not inf"},
    {"--revive-at -1", "--revive-at takes a number from 0 to 1000000, not -1"},
    {"--screenshot-at nan=shot.png", "--screenshot-at takes a number from 0 to 1000000, not nan"},
    {"--width 0", "--width takes a number from 1 to 16384, not 0"},
};

class LinegameRefusesBadNumbers : public ::testing::TestWithParam<BadNumber> {};

}  // namespace

TEST_P(LinegameRefusesBadNumbers, WithAMessageAndStatusTwo) {
  // The process id keeps test processes that run side by side from writing to the same file.
  const std::string err = ::testing::TempDir() + "/bad-number-" + std::to_string(getpid()) + ".txt";
  // `timeout` turns the hang this guards against into a failure instead of a stuck test run.
  const std::string cmd = "timeout 60 " + std::string(LINEGAME_EXE) + " --headless --scene Demo " + GetParam().args +
                          " > /dev/null 2> " + err;
  const int status = std::system(cmd.c_str());
  // system returns a wait status, not the exit code, so it has to be unpacked. A run cut off by
  // `timeout` exits with 124 and fails the next check.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(GetParam().message), std::string::npos) << text.str();
}

// Each row becomes a test of its own, so a further case needs only a new row in kBadNumbers.
INSTANTIATE_TEST_SUITE_P(Options, LinegameRefusesBadNumbers, ::testing::ValuesIn(kBadNumbers));
