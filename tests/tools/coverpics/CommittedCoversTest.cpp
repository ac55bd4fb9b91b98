// The committed covers and backgrounds are exactly what coverpics paints from the committed
// themes and beat maps, and the catalogue's pictures all load as the game loads sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../support/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "storage/LevelDataStorage.h"
#include "tools/coverpics/CoverPainter.h"

namespace coverpics {
namespace {

namespace fs = std::filesystem;

// Two separate checks share the painter's names and folder. The first takes a level number through
// theme, beat map and track layout, has CoverPainter write both pictures to a temporary folder and
// compares the encoded files with those under assets. The second walks LevelData.json, loads each
// picture through the engine's resources with a null renderer installed and compares its size with
// the painter's constants. Renaming or resizing a picture therefore touches the painter, the
// assets and the catalogue together.
const fs::path kRoot = LINEGAME_SOURCE_ROOT;

class CommittedCovers : public ::testing::TestWithParam<int> {};

TEST_P(CommittedCovers, ArePaintedAgainByteForByte) {
  const std::string key = "Level" + std::to_string(GetParam());
  std::string error;
  const auto theme =
      levelbuilder::Theme::Read((kRoot / "tools/levelbuilder/themes" / (key + ".theme.json")).string(), error);
  ASSERT_TRUE(theme) << error;
  const auto beats = levelbuilder::BeatMapFile::Read((kRoot / "assets/Music" / (key + ".beats.json")).string(), error);
  ASSERT_TRUE(beats) << error;
  const auto layout = levelbuilder::TrackLayout::Lay(*beats, *theme, key + ".beats.json", error);
  ASSERT_TRUE(layout) << error;

  const fs::path dir = fs::path(::testing::TempDir()) / ("coverpics_" + key);
  // The files are written under the theme's own levelKey but read back below under the key made
  // from the parameter, so the two have to agree for the files to be found.
  ASSERT_TRUE(CoverPainter::Write(CoverPainter::Paint(*theme, *beats, *layout), theme->levelKey, dir));
  for (const std::string& name : {CoverPainter::CoverName(key), CoverPainter::BackgroundName(key)}) {
    const std::string fresh = test_support::FileBytes(dir / (name + ".png"));
    // Two empty results would compare equal, so the fresh file has to hold something before the
    // comparison means anything.
    EXPECT_FALSE(fresh.empty());
    // Compared inside EXPECT_TRUE, so a mismatch prints the repaint command and not the bytes of
    // two PNG files.
    EXPECT_TRUE(fresh == test_support::FileBytes(kRoot / "assets" / CoverPainter::Folder / (name + ".png")))
        << "assets/Textures/Covers/" << name << ".png is not what coverpics paints; paint it again:\n"
        << "  coverpics tools/levelbuilder/themes/" << key << ".theme.json --beats assets/Music/" << key
        << ".beats.json --out assets/Textures/Covers";
  }
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, CommittedCovers, ::testing::Values(1, 2, 3));

TEST(CataloguePictures, EveryPlayableLevelHasACoverAndABackgroundThatLoad) {
  engine::Renderer::Install(engine::RenderBackend::CreateNull());
  const auto catalogue = Veltor::NewUI::LevelDataStorage::FromJson(
      test_support::FileBytes(engine::Resources::Root() / "LevelData.json"), "LevelData");
  ASSERT_TRUE(catalogue);
  ASSERT_FALSE(catalogue->levels.empty());
  for (size_t i = 0; i < catalogue->levels.size(); ++i) {
    const auto& level = catalogue->levels[i];
    // The last entry closes the menu and is never played: its pictures are optional.
    if (i + 1 < catalogue->levels.size()) {
      EXPECT_EQ(level.foreground, std::string(CoverPainter::Folder) + "/" + CoverPainter::CoverName(level.nameKey));
      EXPECT_EQ(level.background,
                std::string(CoverPainter::Folder) + "/" + CoverPainter::BackgroundName(level.nameKey));
    }
    for (const auto& [path, width, height] :
         {std::tuple{level.foreground, CoverPainter::CoverSize, CoverPainter::CoverSize},
          std::tuple{level.background, CoverPainter::BackgroundWidth, CoverPainter::BackgroundHeight}}) {
      // For a playable level an empty path has already failed the name checks above; only the last
      // entry may skip a picture without a failure.
      if (path.empty()) continue;
      // A new capture for each picture, so a logged line is reported against the path that caused
      // it.
      engine::LogCapture cap;
      const auto sprite = engine::Resources::Load<engine::Sprite>(path);
      ASSERT_TRUE(sprite) << level.nameKey << ": " << path;
      EXPECT_EQ(cap.Lines().size(), 0u) << level.nameKey << ": " << path;
      EXPECT_EQ(sprite->GetRect().width, width) << path;
      EXPECT_EQ(sprite->GetRect().height, height) << path;
    }
  }
  engine::Renderer::Uninstall();
}

}  // namespace
}  // namespace coverpics
