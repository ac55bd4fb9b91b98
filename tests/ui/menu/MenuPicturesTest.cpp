// The menu's pictures: the committed files are exactly what menupics writes, and they load as the
// game loads sprites (the panel with its nine-slice borders).
#include <gtest/gtest.h>

#include <filesystem>

#include "../../support/FileBytes.h"
#include "../../support/TempDir.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tools/menupics/MenuPainter.h"

namespace menu_test {
namespace {

namespace fs = std::filesystem;
using menupics::MenuPainter;

TEST(MenuPictures, TheCommittedFilesAreWrittenAgainByteForByte) {
  const test_support::TempDir dir("menupics");
  const auto pictures = MenuPainter::Paint();
  std::string error;
  ASSERT_TRUE(MenuPainter::Write(pictures, dir.Path(), error)) << error;
  for (const auto& p : pictures) {
    const fs::path file = fs::path(MenuPainter::Folder) / (p.name + ".png");
    const std::string fresh = test_support::FileBytes(dir.Path() / file);
    EXPECT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == test_support::FileBytes(fs::path(LINEGAME_SOURCE_ROOT) / "assets" / file))
        << "assets/" << file.string() << " is not what menupics writes; write it again:\n  menupics assets";
  }
}

TEST(MenuPictures, ThePanelNineSlicesAndTheGoldCrownIsGold) {
  engine::Renderer::Install(engine::RenderBackend::CreateNull());
  const auto panel = engine::Resources::Load<engine::Sprite>("Textures/Menu/Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Border(), engine::Vector4(40, 40, 40, 40));
  engine::Resources::ClearCache();
  engine::Renderer::Uninstall();
  for (const auto& p : MenuPainter::Paint()) {
    if (p.name != "CrownPerfect") continue;
    // Most of the crown is gold fill, edged in white.
    int gold = 0, white = 0;
    for (size_t i = 0; i < p.picture.rgba.size(); i += 4) {
      const auto* px = &p.picture.rgba[i];
      if (px[3] != 255) continue;
      gold += px[0] == 255 && px[1] == 200 && px[2] == 64;
      white += px[0] == 255 && px[1] == 255 && px[2] == 255;
    }
    EXPECT_GT(gold, 2000);
    EXPECT_GT(white, 2000);
    // Where the white edge meets the gold, every pixel lies between the two: red stays full.
    for (size_t i = 0; i < p.picture.rgba.size(); i += 4)
      if (p.picture.rgba[i + 3] > 0) {
        ASSERT_EQ(p.picture.rgba[i], 255) << "pixel " << i / 4;
      }
  }
}

}  // namespace
}  // namespace menu_test
