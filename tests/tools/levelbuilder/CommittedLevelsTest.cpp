// The committed level scenes and materials are exactly what the builder makes of the committed
// themes and beat maps: edit a theme or a score, rebuild, commit both.
#include <gtest/gtest.h>

#include "LevelChecks.h"
#include "LevelFiles.h"
#include "tools/levelbuilder/LevelBuilder.h"

namespace levelbuilder_test {
namespace {

// Runs two checks on each of levels 1 to 3, both starting from the theme and beat map that SetUp
// reads. The first builds the level in memory and compares each text it yields with the file on
// disk. The second parses the scene on disk and measures it against a track laid afresh from the
// same two inputs.
class CommittedLevelsTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string error;
    theme_ = levelbuilder::Theme::Read(ThemePath(GetParam()), error);
    // A fatal failure in SetUp keeps the test body from running, so the bodies may dereference
    // theme_ and beats_ unchecked.
    ASSERT_TRUE(theme_) << error;
    beats_ = levelbuilder::BeatMapFile::Read(BeatsPath(GetParam()), error);
    ASSERT_TRUE(beats_) << error;
  }
  std::optional<levelbuilder::Theme> theme_;
  std::optional<levelbuilder::BeatMapFile> beats_;
};

TEST_P(CommittedLevelsTest, BuilderRegeneratesTheSceneAndMaterialsByteForByte) {
  const int n = GetParam();
  std::string error;
  auto level = levelbuilder::LevelBuilder::Build(*beats_, *theme_, "Level" + std::to_string(n) + ".beats.json", error);
  ASSERT_TRUE(level) << error;
  // Comparing inside EXPECT_TRUE keeps both long texts out of the failure output, which leaves the
  // rebuild command readable.
  EXPECT_TRUE(level->sceneText == ReadText(ScenePath(n)))
      << "assets/Scenes/Level" << n << ".scene.json is not what the builder makes; rebuild it:\n"
      << "  levelbuilder tools/levelbuilder/themes/Level" << n << ".theme.json --beats assets/Music/Level" << n
      << ".beats.json --out assets/Scenes/Level" << n << ".scene.json";
  EXPECT_EQ(level->materials.size(), 7u);
  // Material keys carry no extension, so .mat.json is added here; assetFiles keys are used as they
  // stand.
  for (const auto& [path, text] : level->materials)
    EXPECT_TRUE(text == ReadText(kRoot + "/assets/" + path + ".mat.json")) << path << " differs from the build";
  for (const auto& [path, text] : level->assetFiles)
    EXPECT_TRUE(text == ReadText(kRoot + "/assets/" + path)) << path << " differs from the build";
}

TEST_P(CommittedLevelsTest, FakeDiamondCrownsAndSceneryHold) {
  const int n = GetParam();
  std::string error;
  auto layout = levelbuilder::TrackLayout::Lay(*beats_, *theme_, "beats", error);
  ASSERT_TRUE(layout) << error;
  const json doc = json::parse(ReadText(ScenePath(n)));
  // BuiltLevel keeps references to doc and layout, so both must be named locals that outlive it.
  BuiltLevel level(doc, *layout, theme_->trackWidth);
  const auto spur = level.ExpectFakeDiamondOnASpur();
  level.ExpectCrownsHoldTheTints();
  level.ExpectDiamondsClearOfTheCrowns();
  level.ExpectCrownsTurnUnderAnIconFacingTheCamera(theme_->trackWidth);
  level.ExpectSceneryOffThePathAndSwitchedBySections(spur);
}

INSTANTIATE_TEST_SUITE_P(Levels, CommittedLevelsTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace levelbuilder_test
