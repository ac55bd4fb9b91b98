// The shipped levels' lyrics: the committed documents are what the level builder writes from the
// words and beat maps, and each reads cleanly with one displayed character per unit and at least
// one special unit, in segments that follow each other without overlapping.
#include <gtest/gtest.h>

#include <string>

#include "../../support/FileBytes.h"
#include "engine/core/Log.h"
#include "presentation/lyrics/LyricDocumentReader.h"
#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/LyricsLayer.h"

namespace {

const std::string kRoot = LINEGAME_SOURCE_DIR;

// Displayed characters of rich text: tags and UTF-8 continuation bytes do not count.
int DisplayedCharacters(const std::string& text) {
  int n = 0;
  bool inTag = false;
  for (unsigned char c : text) {
    if (c == '<') inTag = true;
    if (!inTag && (c & 0xC0) != 0x80) ++n;
    if (c == '>') inTag = false;
  }
  return n;
}

class ShippedLyricsTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLyricsTest, BuilderWritesTheCommittedDocumentAndItReadsCleanly) {
  const std::string key = "Level" + std::to_string(GetParam());
  std::string error;
  auto beats = levelbuilder::BeatMapFile::Read(kRoot + "/assets/Music/" + key + ".beats.json", error);
  ASSERT_TRUE(beats) << error;
  const auto document = levelbuilder::LyricsLayer::Document(key, *beats);
  ASSERT_TRUE(document);
  const std::string committed = test_support::FileBytes(kRoot + "/assets/Lyrics/" + key + ".xml");
  EXPECT_TRUE(*document == committed) << "assets/Lyrics/" << key << ".xml is not what the level builder writes";

  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture capture;
  LyricDataRoot root;
  ASSERT_TRUE(LyricDocumentReader::Read(committed, {}, root, key));
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
  ASSERT_FALSE(root.lyricSegments.empty());
  int specials = 0;
  float previousEnd = 0;
  for (const LyricSegmentData& s : root.lyricSegments) {
    EXPECT_GE(s.segmentStartTime, previousEnd);
    EXPECT_LT(s.segmentStartTime, s.segmentEndTime);
    EXPECT_LE(s.segmentEndTime, beats->musicLength);
    previousEnd = s.segmentEndTime;
    for (const LyricLineData& line : s.lines) {
      EXPECT_EQ(DisplayedCharacters(line.text), static_cast<int>(line.charStartTimes.size())) << line.text;
      for (std::size_t i = 0; i < line.charStartTimes.size(); ++i) {
        EXPECT_GE(line.charStartTimes[i], s.segmentStartTime);
        EXPECT_LT(line.charStartTimes[i], s.segmentEndTime);
        specials += line.charIsSpecial[i] ? 1 : 0;
      }
    }
  }
  EXPECT_GT(specials, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLyricsTest, ::testing::Values(1, 2, 3));

TEST(ShippedLyricsSceneTest, OnlyLevelsWithWordsGetTheLyricsObjects) {
  int next = 100;
  const auto objects = levelbuilder::LyricsLayer::SceneObjects("Level1", [&] { return next++; });
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[1].parent, objects[0].id);
  EXPECT_EQ(objects[0].components.back()["lyricFile"]["asset"], "Lyrics/Level1");
  EXPECT_EQ(objects[0].components.back()["lyricContainer"]["ref"], objects[1].id);
  EXPECT_TRUE(levelbuilder::LyricsLayer::SceneObjects("Small", [&] { return next++; }).empty());
}

}  // namespace
