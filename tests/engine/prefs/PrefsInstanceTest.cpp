// A second game on the same data folder is told that the first one is running.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "../../support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

TEST(PrefsInstance, SecondGameOnTheSameStoreIsToldAndCarriesOn) {
  test_support::TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string told = "[Prefs] The game is already running with the preference store \"" + path +
                           "\"; both save to it, neither overwrites the other's records and counters.";
  int opened[2], release[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t first = fork();
  if (first == 0) {
    close(opened[0]);
    close(release[1]);
    Prefs::Open(path);
    char c = 1;
    if (write(opened[1], &c, 1) != 1) _exit(1);
    (void)!read(release[0], &c, 1);  // until the test has looked
    _exit(0);
  }
  close(opened[1]);
  close(release[0]);
  char c = 0;
  ASSERT_EQ(read(opened[0], &c, 1), 1);
  {
    LogCapture cap;
    Prefs::Open(path);
    EXPECT_TRUE(cap.Contains(told));
    Prefs::SetInt("second", 2);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();
  }
  close(release[1]);
  int status = 0;
  waitpid(first, &status, 0);
  close(opened[0]);
  // Alone again: nothing to tell.
  LogCapture cap;
  Prefs::Open(path);
  EXPECT_FALSE(cap.Contains(told));
  EXPECT_EQ(Prefs::GetInt("second"), 2);
  Prefs::Close();
}

}  // namespace
}  // namespace engine
