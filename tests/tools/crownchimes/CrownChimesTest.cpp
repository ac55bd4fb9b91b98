// The committed crown sounds are what tools/crownchimes writes, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../support/FileBytes.h"

namespace {

// Runs the crownchimes program on a new temporary folder and compares its three sounds with those
// in SOUNDS_DIR, which holds only while the program's output is the same on every run.
TEST(CrownChimes, RegeneratesTheCommittedCrownSoundsExactly) {
  char pattern[] = "/tmp/crownchimes-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  ASSERT_EQ(std::system((std::string(CROWNCHIMES_EXE) + " " + pattern).c_str()), 0);
  for (const char* name : {"CrownGot1.ogg", "CrownGot2.ogg", "CrownGot3.ogg"}) {
    SCOPED_TRACE(name);
    const std::string made = test_support::FileBytes(std::string(pattern) + "/" + name);
    const std::string committed = test_support::FileBytes(std::string(SOUNDS_DIR) + "/" + name);
    // With the committed file known to hold data, a sound the program failed to write cannot pass
    // as equal.
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(made == committed) << "regenerate with: crownchimes assets/Sounds";
  }
  std::filesystem::remove_all(pattern);
}

}  // namespace
