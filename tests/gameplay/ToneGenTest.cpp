// The committed music of the test level is what tools/tonegen writes, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ToneGen, RegeneratesTheTestLevelMusicExactly) {
  char pattern[] = "/tmp/tonegen-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string out = std::string(pattern) + "/TestLevel.ogg";
  // A non-zero exit status ends the test before the output is read.
  ASSERT_EQ(std::system((std::string(TONEGEN_EXE) + " " + out).c_str()), 0);
  const std::string made = ReadFile(out);
  const std::string committed = ReadFile(TEST_LEVEL_MUSIC);
  // Both files are in memory by now, so the folder can go before a failed assertion leaves the
  // function.
  std::filesystem::remove_all(pattern);
  // Two unreadable files would compare equal, so emptiness is ruled out first.
  ASSERT_FALSE(committed.empty());
  EXPECT_EQ(made.size(), committed.size());
  // Compared as a bool, so a failure does not print the binary contents.
  EXPECT_TRUE(made == committed) << "regenerate with: tonegen assets/Music/TestLevel.ogg";
}

}  // namespace
