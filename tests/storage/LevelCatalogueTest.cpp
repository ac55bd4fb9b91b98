/*
 * Checks the level catalogue from its JSON text to its use: parsing, lookup by key, handing a
 * level to the player, records and the music delay preference. FromJson yields a storage with a
 * list of levels, or nothing if any part is wrong. GetLevel searches that list only while the
 * static LevelDictionary is empty; once LoadLevelDictionary has filled it, the dictionary alone
 * answers, for every catalogue in the process. Tests of the list search therefore need an empty
 * dictionary at their start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/FunctionHelper.h"
#include "storage/LevelDataStorage.h"

namespace Veltor::NewUI {
namespace {

using Level = LevelDataStorage::Level;

// The first entry sets every field and the second leaves most out. The keys hold an exact
// duplicate, level1, and one that differs only in case, Level1, which the lookup tests rely on.
constexpr const char* kCatalogue = R"({
  "levels": [
    {"nameKey": "level1", "sceneName": "Scene1", "speed": 2.5, "gravity": [0, -12, 0],
     "banner": {"asset": "Textures/Banner1"}, "bannerSize": [320, 80],
     "foreground": {"asset": "Covers/Front1"}, "background": null,
     "themeColor": [1, 0.5, 0, 0.8], "musicStartTime": 31.25},
    {"nameKey": "Level1", "sceneName": "SceneUpper"},
    {"nameKey": "level1", "sceneName": "Duplicate"},
    {"nameKey": "end", "sceneName": "End"}
  ]
})";

LevelDataStorage Catalogue(const char* json = kCatalogue) {
  auto storage = LevelDataStorage::FromJson(json, "Test");
  // ASSERT_TRUE cannot be used in a function that returns a value, so a refused catalogue is
  // recorded as a failure and the test goes on with an empty one.
  EXPECT_TRUE(storage.has_value());
  return storage.value_or(LevelDataStorage{});
}

class LevelCatalogueTest : public storage_test::StorageFixture {};

TEST_F(LevelCatalogueTest, ReadsEveryFieldOfAnEntry) {
  const LevelDataStorage storage = Catalogue();
  ASSERT_EQ(storage.levels.size(), 4u);
  const Level& l = storage.levels[0];
  EXPECT_EQ(l.nameKey, "level1");
  EXPECT_EQ(l.sceneName, "Scene1");
  EXPECT_FLOAT_EQ(l.speed, 2.5f);
  EXPECT_EQ(l.gravity, engine::Vector3(0, -12, 0));
  EXPECT_EQ(l.banner, "Textures/Banner1");
  EXPECT_EQ(l.bannerSize, engine::Vector2(320, 80));
  EXPECT_EQ(l.foreground, "Covers/Front1");
  // A null asset reads as an empty path.
  EXPECT_EQ(l.background, "");
  EXPECT_EQ(l.themeColor, engine::Color(1, 0.5f, 0, 0.8f));
  EXPECT_FLOAT_EQ(l.musicStartTime, 31.25f);
  // Left-out members take the empty level's values.
  EXPECT_EQ(storage.levels[1].speed, 0.0f);
  EXPECT_EQ(storage.levels[1].themeColor, engine::Color(0, 0, 0, 0));
}

TEST_F(LevelCatalogueTest, FindsLevelsByExactKeyFromTheListBeforeTheMenuRuns) {
  const LevelDataStorage storage = Catalogue();
  // With entries in the dictionary, GetLevel would not search this list and the checks below would
  // test something else.
  ASSERT_TRUE(LevelDataStorage::LevelDictionary.empty());
  EXPECT_EQ(storage.GetLevel("level1").sceneName, "Scene1");  // the first of two matches
  EXPECT_EQ(storage.GetLevel("Level1").sceneName, "SceneUpper");
  engine::LogCapture capture;
  // A key that differs only in case is a miss, which logs and returns an empty level.
  const Level none = storage.GetLevel("LEVEL1");
  EXPECT_TRUE(capture.Contains("Target level isn't exist."));
  EXPECT_EQ(none.nameKey, "");
  EXPECT_EQ(none.speed, 0.0f);
}

TEST_F(LevelCatalogueTest, IndexIsRebuiltByPositionAndDoesNotFallBackToTheList) {
  engine::LogCapture capture;
  // Loading twice logs twice but leaves 4 entries, so the index is rebuilt and not added to. It is
  // keyed by position in the list, which is why the two level1 entries both keep a place.
  Catalogue().LoadLevelDictionary();
  Catalogue().LoadLevelDictionary();
  EXPECT_EQ(capture.CountOf("Successfully loaded 4 levels."), 2);
  ASSERT_EQ(LevelDataStorage::LevelDictionary.size(), 4u);
  EXPECT_EQ(LevelDataStorage::LevelDictionary.at(1).sceneName, "SceneUpper");
  EXPECT_EQ(LevelDataStorage::LevelDictionary.at(3).nameKey, "end");

  // Another catalogue's list is not consulted once the index has entries.
  LevelDataStorage other = Catalogue(R"({"levels": [{"nameKey": "only", "sceneName": "Only"}]})");
  capture.Clear();
  EXPECT_EQ(other.GetLevel("only").nameKey, "");
  EXPECT_TRUE(capture.Contains("Target level isn't exist."));
  // Found although this catalogue has no such level: the answer comes from the index the first
  // catalogue loaded.
  EXPECT_EQ(other.GetLevel("end").sceneName, "End");

  // Replaces the 4 old entries with this catalogue's single one.
  other.LoadLevelDictionary();
  EXPECT_EQ(LevelDataStorage::LevelDictionary.size(), 1u);
  EXPECT_TRUE(capture.Contains("Successfully loaded 1 levels."));
}

TEST_F(LevelCatalogueTest, NullLevelIsEmpty) {
  const Level n = Level::Null();
  EXPECT_TRUE(n.nameKey.empty() && n.sceneName.empty() && n.banner.empty() && n.foreground.empty() &&
              n.background.empty());
  EXPECT_EQ(n.speed, 0.0f);
  EXPECT_EQ(n.musicStartTime, 0.0f);
  EXPECT_EQ(n.gravity, engine::Vector3(0, 0, 0));
  EXPECT_EQ(n.bannerSize, engine::Vector2(0, 0));
  EXPECT_EQ(n.themeColor, engine::Color(0, 0, 0, 0));
}

// The factor is 0.81: green goes from 0.5 to 0.405, while alpha stays at 0.8.
TEST_F(LevelCatalogueTest, DarkThemeColorScalesRgbOnly) {
  Level l;
  l.themeColor = {1.0f, 0.5f, 0.0f, 0.8f};
  const engine::Color dark = l.DarkThemeColor();
  EXPECT_FLOAT_EQ(dark.r, 0.81f);
  EXPECT_FLOAT_EQ(dark.g, 0.405f);
  EXPECT_FLOAT_EQ(dark.b, 0.0f);
  EXPECT_FLOAT_EQ(dark.a, 0.8f);
}

TEST_F(LevelCatalogueTest, SetPlayerHandsTheLevelToTheInstalledApplier) {
  const Level level = Catalogue().GetLevel("level1");
  engine::LogCapture capture;
  // Without an applier the call only logs; it must not fail.
  level.SetPlayer();
  EXPECT_TRUE(capture.Contains("Level \"level1\" cannot be applied: no line player is installed."));

  // Differs from the level's 2.5, so the check below shows that the applier ran.
  float speed = -1;
  engine::Vector3 gravity;
  // The applier holds references to these locals, so it may only be called while this test is
  // running.
  LevelDataStorage::SetPlayerApplier([&](const Level& l) {
    speed = l.speed;
    gravity = l.gravity;
  });
  level.SetPlayer();
  EXPECT_FLOAT_EQ(speed, 2.5f);
  EXPECT_EQ(gravity, engine::Vector3(0, -12, 0));
}

// Each field keeps its best value: 60 over 20, 8 over 4, 1 over 0. The record belongs to the exact
// key, so level1 in lower case still has none.
TEST_F(LevelCatalogueTest, LevelRecordsGoThroughItsKey) {
  const Level level = Catalogue().GetLevel("Level1");
  level.SetData({60, 4, 1});
  level.SetData({20, 8, 0});
  EXPECT_EQ(level.GetData(), GameDataStorage::LevelData(60, 8, 1));
  EXPECT_EQ(GameDataStorage::GetData("Level1"), GameDataStorage::LevelData(60, 8, 1));
  EXPECT_EQ(GameDataStorage::GetData("level1"), GameDataStorage::LevelData(0, 0, 0));
}

TEST_F(LevelCatalogueTest, MalformedCatalogueIsRefusedWhole) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The first case has a good entry before the bad one and must still yield nothing. The misspelt
  // gravty is the input under test; corrected, that case would be accepted. Positions in the
  // messages count from 0, so the text in the theme colour is at [2], while columns count from 1:
  // the 12 characters of the cut-off last text put its end at column 13.
  const Case cases[] = {
      {R"({"levels": [{"nameKey": "a"}, {"nameKey": "b", "speed": "fast"}]})",
       R"(field "levels[1].speed": expected a number, got a string)"},
      {R"({"levels": [{"nameKey": "a", "gravty": [0, -9, 0]}]})", R"(field "levels[0]": unknown field "gravty")"},
      {R"({"levels": [{"nameKey": 5}]})", R"(field "levels[0].nameKey": expected a string, got an integer)"},
      {R"({"levels": [{"gravity": [0, -9]}]})",
       R"(field "levels[0].gravity": expected a list of 3 numbers, got a list of 2)"},
      {R"({"levels": [{"themeColor": [1, 0, "x", 1]}]})",
       R"(field "levels[0].themeColor": expected a list of 3 to 4 numbers, got a string at [2])"},
      {R"({"levels": [{"banner": "Textures/B"}]})",
       R"(field "levels[0].banner": expected an asset {"asset": "path"} or null, got a string)"},
      {R"({"levels": [{"foreground": {"asset": "Textures/F", "size": 2}}]})",
       R"(field "levels[0].foreground": unknown key "size" in an asset reference)"},
      {R"({"levels": [{"speed": 1e300}]})", R"(field "levels[0].speed": value 1e+300 is outside the range of a float)"},
      {R"({"levels": [7]})", R"(field "levels[0]": expected an object, got an integer)"},
      {R"({"levels": {}})", R"(field "levels": expected a list, got an object)"},
      {R"({"level": []})", R"(unknown field "level")"},
      {R"({})", R"(missing field "levels")"},
      {R"([1, 2])", "expected an object, got a list"},
      {R"({"levels": [)",
       "invalid JSON at line 1, column 13: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::LogCapture capture;
    EXPECT_FALSE(LevelDataStorage::FromJson(c.json, "LevelData").has_value());
    // Stops here if there is no error, because back() on an empty list is not allowed. The next
    // check also requires the error to be the last line logged.
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Lines().back().text,
              std::string("Level catalogue is refused, no level is available: LevelData: ") + c.message);
  }
}

// Reads the real catalogue, so it checks only signs and the scene name; speed, gravity and colour
// can be tuned without breaking the test.
TEST_F(LevelCatalogueTest, ShippedCatalogueHoldsTheTestLevel) {
  engine::LogCapture capture;
  const LevelDataStorage storage = FunctionHelper::LevelStorage();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
  ASSERT_FALSE(storage.levels.empty());
  const Level level = storage.GetLevel("TestLevel");
  EXPECT_EQ(level.sceneName, "TestLevel");
  EXPECT_GT(level.speed, 0.0f);
  EXPECT_LT(level.gravity.y, 0.0f);
  EXPECT_GT(level.themeColor.a, 0.0f);
}

TEST_F(LevelCatalogueTest, MusicDelayReadsItsDefaultUntilSet) {
  EXPECT_EQ(FunctionHelper::GetPreference(PrefKeys::GameMusicDelay), 0.0f);
  // Reading the default must not create the key.
  EXPECT_FALSE(FunctionHelper::HasPreference("VELTOR:GAME_MUSIC_DELAY"));
  // -0.25 has an exact binary form, so the comparisons below can ask for equality.
  FunctionHelper::SetPreference(PrefKeys::GameMusicDelay, -0.25f);
  EXPECT_EQ(engine::Prefs::GetFloat("VELTOR:GAME_MUSIC_DELAY"), -0.25f);
  EXPECT_EQ(FunctionHelper::GetPreference(PrefKeys::GameMusicDelay), -0.25f);
  engine::Prefs::SetInt("VELTOR:GAME_MUSIC_DELAY", 3);  // another kind reads as the default
  EXPECT_EQ(FunctionHelper::GetPreference(PrefKeys::GameMusicDelay), 0.0f);
}

}  // namespace
}  // namespace Veltor::NewUI
