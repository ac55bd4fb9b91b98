// The committed music of the test level is what tools/tonegen writes, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../support/FileBytes.h"

namespace {

TEST(ToneGen, RegeneratesTheTestLevelMusicExactly) {
  // A writable array, because mkdtemp replaces the X characters in place and the result is the
  // folder's name.
  char pattern[] = "/tmp/tonegen-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string out = std::string(pattern) + "/TestLevel.ogg";
  ASSERT_EQ(std::system((std::string(TONEGEN_EXE) + " " + out).c_str()), 0);
  const std::string made = test_support::FileBytes(out);
  const std::string committed = test_support::FileBytes(TEST_LEVEL_MUSIC);
  std::filesystem::remove_all(pattern);
  // Two empty strings would compare equal and let the test pass.
  ASSERT_FALSE(committed.empty());
  EXPECT_EQ(made.size(), committed.size());
  // Compared as a bool so that a failure does not print the binary contents.
  EXPECT_TRUE(made == committed) << "regenerate with: tonegen assets/Music/TestLevel.ogg";
}

}  // namespace
