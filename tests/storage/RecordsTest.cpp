/*
 * Exercises the level records, which GameDataStorage keeps as scrambled JSON texts under one key
 * per level. Tests either go through GetData and StoreData or plant a text with StoreJson, past
 * the limits and the merging. Three rules recur: reading does not apply the upper limits, storing
 * merges the run with what is there and applies them, and an unreadable record or member reads as
 * zero and is logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "engine/crypto/Utf.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "storage/GameDataStorage.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

using LevelData = GameDataStorage::LevelData;

class RecordsTest : public storage_test::StorageFixture {
 protected:
  static std::string Key(const std::string& level) { return std::string(GameDataStorage::DataNamePrefix) + level; }
  // The unscrambled stored text, as UTF-8.
  static std::string StoredJson(const std::string& level) {
    return engine::Utf16ToUtf8Lenient(StringEncryptor::Decrypt(engine::Prefs::GetString(Key(level))));
  }
  static void StoreJson(const std::string& level, const std::string& json) {
    engine::Prefs::SetString(Key(level), StringEncryptor::Encrypt(engine::Utf8ToUtf16Lenient(json)));
  }
};

TEST_F(RecordsTest, NeverPlayedLevelReadsZeroAndLeavesTheZeroRecord) {
  EXPECT_EQ(GameDataStorage::GetData("level1"), LevelData(0, 0, 0));
  // The key is spelled out here, so a changed DataNamePrefix fails this test although Key() would
  // follow the change.
  EXPECT_TRUE(engine::Prefs::HasKey("VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDlevel1"));
  // The comparison relies on the member order, on the absence of spaces and on Encrypt giving the
  // same result for the same input.
  EXPECT_EQ(engine::Prefs::GetString(Key("level1")),
            StringEncryptor::Encrypt(u"{\"progress\":0,\"diamond\":0,\"checkpoint\":0}"));
}

// Each field is compared on its own, so the result can be a record that no single run reached:
// {40, 9, 2} and {100, 3, 0} give {100, 9, 2}. Negative fields of a run lose to the stored ones.
TEST_F(RecordsTest, StoringKeepsTheFieldWiseBest) {
  struct Case {
    LevelData stored, run, expected;
  };
  const Case cases[] = {
      {{40, 9, 2}, {100, 3, 0}, {100, 9, 2}},
      {{100, 3, 0}, {40, 7, 0}, {100, 7, 0}},
      {{0, 0, 0}, {55, 10, 3}, {55, 10, 3}},
      {{12, 4, 1}, {-5, -1, -2}, {12, 4, 1}},
  };
  for (const Case& c : cases) {
    GameDataStorage::StoreData("lvl", c.stored);
    GameDataStorage::StoreData("lvl", c.run);
    EXPECT_EQ(GameDataStorage::GetData("lvl"), c.expected);
    // The cases share one level name; without the delete, the best of one case would be merged
    // into the next.
    engine::Prefs::DeleteKey(Key("lvl"));
  }
  GameDataStorage::StoreData("lvl", {40, 7, 2});
  EXPECT_EQ(StoredJson("lvl"), R"({"progress":40,"diamond":7,"checkpoint":2})");
}

// The constructor caps progress at 100, diamond at 10 and checkpoint at 3, and lets negative
// values through. Merge ends within the same caps: 150 with 20 gives 100, 2 with 30 gives 10, and
// 1 with 0 gives 1.
TEST_F(RecordsTest, ConstructionLimitsOnlyTheUpperBound) {
  EXPECT_EQ(LevelData(150, 12, 5), LevelData(100, 10, 3));
  const LevelData negative(-5, -1, -2);
  EXPECT_EQ(negative.progress, -5);
  EXPECT_EQ(negative.diamond, -1);
  EXPECT_EQ(negative.checkpoint, -2);
  EXPECT_EQ(LevelData::Merge({150, 2, 1}, {20, 30, 0}), LevelData(100, 10, 1));
}

TEST_F(RecordsTest, StoredRecordIsTakenAsStoredUntilTheNextStore) {
  StoreJson("lvl", R"({"progress":150,"diamond":12,"checkpoint":5})");
  const LevelData read = GameDataStorage::GetData("lvl");
  // Compared field by field because LevelData(150, 12, 5) as an expected value would itself be
  // capped to (100, 10, 3).
  EXPECT_EQ(read.progress, 150);
  EXPECT_EQ(read.diamond, 12);
  EXPECT_EQ(read.checkpoint, 5);
  // A run of zeros beats nothing, yet storing rewrites the record: 150, 12 and 5 win the merge and
  // come out capped.
  GameDataStorage::StoreData("lvl", {0, 0, 0});
  EXPECT_EQ(GameDataStorage::GetData("lvl"), LevelData(100, 10, 3));
}

TEST_F(RecordsTest, MissingMembersReadZeroAndOthersAreIgnored) {
  // The 99 sits one level down and must not be taken for the record's own progress.
  StoreJson("lvl", R"({"extra":"x","diamond":4,"nested":{"progress":99}})");
  const LevelData read = GameDataStorage::GetData("lvl");
  EXPECT_EQ(read.progress, 0);
  EXPECT_EQ(read.diamond, 4);
  EXPECT_EQ(read.checkpoint, 0);
}

TEST_F(RecordsTest, KeysDifferingInCaseAreSeparateRecords) {
  GameDataStorage::StoreData("Level1", {80, 5, 1});
  GameDataStorage::StoreData("level1", {20, 1, 0});
  EXPECT_EQ(GameDataStorage::GetData("Level1"), LevelData(80, 5, 1));
  EXPECT_EQ(GameDataStorage::GetData("level1"), LevelData(20, 1, 0));
}

TEST_F(RecordsTest, UnreadableRecordReadsZeroWithAnErrorNamingTheKey) {
  const std::string key = Key("broken");
  const std::string tail = "; it reads as zero.";
  struct Case {
    const char* name;
    void (*store)(const std::string& key);
    std::string message;
  };
  // The rows fail at different stages: the kind of the value, the text after unscrambling, and the
  // shape of the JSON. The plain text fails because unscrambling what was never scrambled leaves
  // no JSON object. The lone surrogate is encrypted directly as UTF-16, since well-formed UTF-8
  // cannot carry it through StoreJson.
  const Case cases[] = {
      {"integer", [](const std::string& k) { engine::Prefs::SetInt(k, 70); }, "is not a text"},
      {"plain text", [](const std::string& k) { engine::Prefs::SetStringUtf8(k, R"({"progress":70})"); },
       "is not a JSON object once unscrambled"},
      {"lone surrogate",
       [](const std::string& k) { engine::Prefs::SetString(k, StringEncryptor::Encrypt(u"{\"progress\":\xD800}")); },
       "does not unscramble to well-formed text"},
      {"array", [](const std::string&) { StoreJson("broken", "[70,1,1]"); }, "is not a JSON object once unscrambled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.store(key);
    engine::LogCapture capture;
    EXPECT_EQ(GameDataStorage::GetData("broken"), LevelData(0, 0, 0));
    EXPECT_TRUE(capture.Contains("Stored value \"" + key + "\" " + c.message + tail));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    // A run stored over it replaces it with a readable record.
    GameDataStorage::StoreData("broken", {30, 2, 1});
    EXPECT_EQ(GameDataStorage::GetData("broken"), LevelData(30, 2, 1));
  }
}

// One damaged member must cost neither the others nor itself: the readable members keep their
// values, and a store over the record never writes less than what was there.
TEST_F(RecordsTest, UnreadableMemberIsNamedAndTheRestOfTheRecordKept) {
  struct Case {
    const char* name;
    const char* stored;
    const char* member;
    LevelData read;          // what the damaged record reads as
    LevelData run;           // the run stored over it
    const char* afterStore;  // the stored text after that run
  };
  // GetData reads each damaged member as 0, but StoreData still weighs damaged numbers. 1.5 loses
  // to 7 and stays 1.5 against 1. 3000000000 is above 2147483647 and reads 0, yet it wins over 1
  // and is written as the cap 3. The text "70" does not compete, so the run's 30 takes its place.
  const Case cases[] = {
      {"fraction beaten by the run",
       R"({"progress":100,"diamond":1.5,"checkpoint":3})",
       "diamond",
       {100, 0, 3},
       {40, 7, 1},
       R"({"progress":100,"diamond":7,"checkpoint":3})"},
      {"fraction better than the run",
       R"({"progress":100,"diamond":1.5,"checkpoint":3})",
       "diamond",
       {100, 0, 3},
       {40, 1, 1},
       R"({"progress":100,"diamond":1.5,"checkpoint":3})"},
      {"beyond 32 bits",
       R"({"progress":80,"diamond":4,"checkpoint":3000000000})",
       "checkpoint",
       {80, 4, 0},
       {10, 1, 1},
       R"({"progress":80,"diamond":4,"checkpoint":3})"},
      {"text",
       R"({"progress":"70","diamond":4,"checkpoint":2})",
       "progress",
       {0, 4, 2},
       {30, 2, 1},
       R"({"progress":30,"diamond":4,"checkpoint":2})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreJson("broken", c.stored);
    {
      engine::LogCapture capture;
      // Reading must leave the damaged text in place; a zero written back here would take the 1.5
      // and the 3000000000 away from the store below.
      EXPECT_EQ(GameDataStorage::GetData("broken"), c.read);
      EXPECT_TRUE(capture.Contains("Stored value \"" + Key("broken") + "\" has a member \"" + c.member +
                                   "\" that is not a 32-bit integer; that member reads as zero."));
      EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    }
    GameDataStorage::StoreData("broken", c.run);
    EXPECT_EQ(StoredJson("broken"), c.afterStore);
  }
}

TEST_F(RecordsTest, StoringARecordSavesTheStore) {
  GameDataStorage::GetData("lvl");
  // The zero record goes to the file at once, where another game can see it is there.
  EXPECT_EQ(engine::PrefStore::Open(storePath_)->GetString(Key("lvl")),
            StringEncryptor::Encrypt(u"{\"progress\":0,\"diamond\":0,\"checkpoint\":0}"));
  // This change has nothing to do with records, so the check after StoreData shows that the whole
  // store was saved and not just the level's key.
  engine::Prefs::SetInt("setting", 1);
  GameDataStorage::StoreData("lvl", {60, 3, 1});
  EXPECT_FALSE(engine::Prefs::Store().HasUnsavedChanges());
  EXPECT_EQ(engine::PrefStore::Open(storePath_)->GetString(Key("lvl")),
            StringEncryptor::Encrypt(u"{\"progress\":60,\"diamond\":3,\"checkpoint\":1}"));
}

}  // namespace
}  // namespace Veltor::NewUI
