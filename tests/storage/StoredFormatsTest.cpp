// A store written by an earlier build must read back value for value: the file's layout, the kinds
// of the keys, the record and counter JSON and the scrambler. tests/fixtures/store/README.md says
// how the fixture was made; it is never made again, or the test would pin nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/GameDataStorage.h"
#include "storage/GemCountStruct.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

namespace fs = std::filesystem;
using LevelData = GameDataStorage::LevelData;

fs::path Fixture() {
  return fs::path(__FILE__).parent_path() / "../fixtures/store/prefs.db";
}

class StoredFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Fixture())) << Fixture();
    // Opening a store may write to its file: work on a copy.
    fs::copy_file(Fixture(), dir_.Path() / "prefs.db");
    engine::Prefs::Open(dir_.File("prefs.db"));
  }
  void TearDown() override { engine::Prefs::Close(); }

  test_support::TempDir dir_{"stored-formats"};
};

TEST_F(StoredFormatsTest, StoreOfAnEarlierBuildReadsBackValueForValue) {
  engine::LogCapture capture;
  using engine::PrefKind;
  const std::vector<engine::PrefEntry> keys{
      {"VELTOR:GAME_CURRENT_SKIN", PrefKind::Int},
      {"VELTOR:GAME_MUSIC_DELAY", PrefKind::Float},
      {"VELTOR:GAME_VIDEO_QUALITY", PrefKind::Int},
      {"VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDLevel1", PrefKind::String},
      {"VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDLevel2", PrefKind::String},
      {"VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDlevel2", PrefKind::String},
      {"VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT", PrefKind::String},
      {"VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT", PrefKind::String},
      {"VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING", PrefKind::Int},
      {"VELTOR_GAME_LOGIN_INFORMATION", PrefKind::String},
  };
  EXPECT_EQ(engine::Prefs::Keys(), keys);

  EXPECT_EQ(engine::Prefs::GetInt("VELTOR:GAME_CURRENT_SKIN"), 3);
  EXPECT_EQ(engine::Prefs::GetFloat("VELTOR:GAME_MUSIC_DELAY"), -0.37f);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR:GAME_VIDEO_QUALITY"), 2);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING"), 1);

  struct Record {
    const char* level;
    LevelData data;
  };
  const Record records[] = {{"Level1", {100, 10, 3}}, {"Level2", {40, 7, 1}}, {"level2", {5, 0, 0}}};
  for (const Record& r : records) EXPECT_EQ(GameDataStorage::GetData(r.level), r.data) << r.level;
  EXPECT_EQ(GemCountStruct::Get(0), 17);
  EXPECT_EQ(GemCountStruct::Get(1), 4);
  EXPECT_EQ(StringEncryptor::Decrypt(engine::Prefs::GetString("VELTOR_GAME_LOGIN_INFORMATION")),
            u"{\"email\":\"spieler.\u00E4\u4E2D\U0001F600@example.org\",\"password\":\"\"}");

  for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
  // Reading changed nothing that a save would write.
  EXPECT_FALSE(engine::Prefs::Store().HasUnsavedChanges());
}

}  // namespace
}  // namespace Veltor::NewUI
