// The committed percentage pictures are exactly what the generator draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../support/FileBytes.h"

namespace {

// Runs the generator into a fresh temporary directory and compares its ten pictures, 10p.png to
// 100p.png, byte for byte with those in the source tree.
TEST(PercentPicsTest, GeneratorReproducesTheCommittedPictures) {
  // A writable array, because mkdtemp replaces the X's in place with the name it made.
  char pattern[] = "/tmp/percentpics-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path out = pattern;
  const std::string command = std::string(PERCENTPICS_EXE) + " " + out.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::filesystem::path committed = std::filesystem::path(LINEGAME_SOURCE_DIR) / "assets" / "Textures";
  for (int percent = 10; percent <= 100; percent += 10) {
    const std::string name = std::to_string(percent) + "p.png";
    SCOPED_TRACE(name);
    const std::string made = test_support::FileBytes(out / name);
    // Two empty reads would compare equal, so an empty picture has to fail here.
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == test_support::FileBytes(committed / name))
        << "rerun percentpics on assets/Textures and commit the pictures";
  }
  std::filesystem::remove_all(out);
}

}  // namespace
