// The options page's committed documents and pictures are exactly what optionspage writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/optionspage/ControlPictures.h"
#include "tools/optionspage/OptionsPageDocument.h"

namespace optionspage {
namespace {

std::string Committed(const std::string& path) {
  std::ifstream in(std::filesystem::path(LINEGAME_SOURCE_ROOT) / "assets" / path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(CommittedOptionsPage, IsWrittenAgainByteForByte) {
  // After a layout change: build/<dir>/tools/optionspage/optionspage assets
  EXPECT_EQ(Committed("Prefabs/OptionsPage.prefab.json"), OptionsPageDocument::Template());
  EXPECT_EQ(Committed("Scenes/Options.scene.json"), OptionsPageDocument::Scene());
  for (const Picture& picture : ControlPictures::All())
    EXPECT_EQ(Committed(picture.path), picture.bytes) << picture.path;
}

}  // namespace
}  // namespace optionspage
