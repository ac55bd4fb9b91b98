// The cover shows the level's own track where the layout runs it, in the theme's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tools/coverpics/CoverPainter.h"

namespace coverpics {
namespace {

using levelbuilder::Point2;

// Runs of 20 units: turns every 2 s at 10 units a second, the end gate at 12 s.
constexpr const char* kBeats = R"({"name": "Steps", "tempo": 120, "beatLength": 0.5, "musicLength": 12,
  "sections": [{"name": "intro", "start": 0, "end": 12}],
  "turns": [{"time": 2}, {"time": 4}, {"time": 6}, {"time": 8}, {"time": 10}],
  "beats": [0, 2, 4, 6, 8, 10, 12]})";
constexpr const char* kTheme = R"({"levelKey": "Steps", "speed": 2,
  "colors": {"track": [0.2, 0.8, 0.3], "line": [1, 0, 0], "tapFields": [[1, 1, 0]]},
  "decoration": {"style": "none"},
  "fog": {"color": [0.1, 0.1, 0.45]},
  "sky": {"top": [0.1, 0.1, 0.45], "horizon": [0.1, 0.1, 0.45], "bottom": [0.05, 0.05, 0.3]}})";

class CoverPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    theme_ = levelbuilder::Theme::Parse(kTheme, "steps.theme.json", error);
    ASSERT_TRUE(theme_) << error;
    beats_ = levelbuilder::BeatMapFile::Parse(kBeats, "steps.beats.json", error);
    ASSERT_TRUE(beats_) << error;
    layout_ = levelbuilder::TrackLayout::Lay(*beats_, *theme_, "steps.beats.json", error);
    ASSERT_TRUE(layout_) << error;
  }
  Rgb CoverAt(const CoverPainter::Pictures& p, Point2 at, double lift) const {
    const Px q = CoverPainter::CoverView(*layout_, Placements()).ToPx(at, lift);
    return p.cover.At(static_cast<int>(q.x), static_cast<int>(q.y));
  }
  levelbuilder::LevelBuilder::Placements Placements() const {
    return levelbuilder::LevelBuilder::Place(*beats_, *theme_, *layout_);
  }
  std::optional<levelbuilder::Theme> theme_;
  std::optional<levelbuilder::BeatMapFile> beats_;
  std::optional<levelbuilder::TrackLayout> layout_;
};

void ExpectNear(const Rgb& got, const Rgb& want, double tolerance, const char* what) {
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << what << ", channel " << c;
}

TEST_F(CoverPainterTest, TrackAheadTailBehindAndSkyAround) {
  const auto pictures = CoverPainter::Paint(*theme_, *beats_, *layout_);
  // The cover catches the line on its way to the middle crown (in the run from 4 s to 6 s).
  const double now = CoverPainter::CoverTime(Placements());
  ASSERT_GT(now, 3.0);
  ASSERT_LT(now, 5.0);

  // Ahead of the line, a bare floor in the middle of a run.
  ExpectNear(CoverAt(pictures, layout_->At(7.2).at, 0), {0.2, 0.8, 0.3}, 0.03, "floor ahead");
  // Behind it, the tail of the line lies on the floor.
  ExpectNear(CoverAt(pictures, layout_->At(2.6).at, 1), {1, 0.15, 0.15}, 0.06, "tail behind");
  // Across the corner from the runs, only the sky.
  const Point2 corner = layout_->Segments()[3].to;
  const Rgb sky = CoverAt(pictures, {corner.x + 10, corner.z - 10}, 0);
  EXPECT_GT(sky[2], 2 * sky[1]) << "sky off the track";
  EXPECT_GT(sky[2], 2 * sky[0]) << "sky off the track";

  EXPECT_EQ(pictures.cover.Width(), CoverPainter::CoverSize);
  EXPECT_EQ(pictures.background.Width(), CoverPainter::BackgroundWidth);
  EXPECT_EQ(pictures.background.Height(), CoverPainter::BackgroundHeight);
}

TEST_F(CoverPainterTest, AFolderThatCannotBeWrittenIsLogged) {
  const auto pictures = CoverPainter::Paint(*theme_, *beats_, *layout_);
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "coverpics_blocked";
  std::filesystem::remove_all(dir);
  std::ofstream(dir) << "a file where the folder should be";
  engine::LogCapture cap;
  EXPECT_FALSE(CoverPainter::Write(pictures, "Steps", dir));
  EXPECT_TRUE(cap.Contains("[coverpics] " + (dir / "StepsCover.png").string() + ": cannot be written"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace coverpics
