/*
 * Holds the preference key table to a fixed list of stored names, kinds and defaults, then
 * exercises the keys against a real store. The table tests look entries up by their stored text
 * and compare each property, check that no key is declared twice and test which keys count as
 * scrambled. The store test walks the same table, reads each exact numeric or boolean key's
 * default, writes a different value and reads it back. Its reads must come before its writes,
 * because it relies on the fixture's fresh store.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "StorageFixture.h"
#include "engine/prefs/Prefs.h"
#include "storage/FunctionHelper.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {
namespace {

using PrefKeys::PrefKeyForm;
using PrefKeys::PrefKeyInfo;
using PrefKeys::PrefValueKind;
using Default = std::variant<std::monostate, std::int32_t, float, bool>;

// The last two members have defaults, so a row spells them out just when the key is a prefix or
// its text is scrambled.
struct Expected {
  // The full text as it stands in the store. Boolean keys carry an extra "VELTOR_GAME_BOOL_" in
  // front of their name.
  std::string storedKey;
  PrefValueKind kind;
  Default defaultValue;
  PrefKeyForm form = PrefKeyForm::Exact;
  bool scrambled = false;
};

// The key table as the game's save format fixes it; a change here breaks stored saves.
const Expected kExpected[] = {
    {"VELTOR:GAME_MUSIC_DELAY", PrefValueKind::Float, 0.0f},
    {"VELTOR:GAME_VOLUME", PrefValueKind::Float, 1.0f},
    {"VELTOR:GAME_VIDEO_QUALITY", PrefValueKind::Integer, 2},
    {"VELTOR:GAME_ANTIALIASING", PrefValueKind::Integer, 0},
    {"VELTOR:GAME_SHADOW", PrefValueKind::Integer, 0},
    {"VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING", PrefValueKind::Boolean, false},
    {"VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES", PrefValueKind::Boolean, true},
    {"VELTOR_GAME_BOOL_VELTOR:GAME_LINE_COLOR_HIGHLIGHT", PrefValueKind::Boolean, false},
    {"VELTOR:GAME_FULL_SCREEN", PrefValueKind::Integer, 0},
    {"VELTOR:GAME_WINDOW_WIDTH", PrefValueKind::Integer, 1280},
    {"VELTOR:GAME_WINDOW_HEIGHT", PrefValueKind::Integer, 720},
    {"VELTOR:GAME_DEFAULT_LANGUAGE", PrefValueKind::Integer, 0},
    {"VELTOR:GAME_LANGUAGE_INITIALIZED", PrefValueKind::Integer, 0},
    {"VELTOR:GAME_CURRENT_SKIN", PrefValueKind::Integer, 0},
    {"VELTOR_GAME_ACHIEVEMENT_", PrefValueKind::Integer, 0, PrefKeyForm::Prefix},
    {"VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT", PrefValueKind::Text, std::monostate{}, PrefKeyForm::Exact, true},
    {"VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT", PrefValueKind::Text, std::monostate{}, PrefKeyForm::Exact, true},
    {"VELTOR:LEVELDATA_GAMEDATASTORAGE_STORED", PrefValueKind::Text, std::monostate{}, PrefKeyForm::Prefix, true},
    {"VELTOR_GAME_LOGIN_INFORMATION", PrefValueKind::Text, std::monostate{}, PrefKeyForm::Exact, true},
    {"VELTOR_GAME_BOOL_VELTOR_LOGIN_REMEMBER", PrefValueKind::Boolean, false},
    {"VELTOR:GAME_DATA_CONVERTED_LEVEL_ALL", PrefValueKind::Integer, 0},
    {"VELTOR:GAME_LEVEL_ACHIEVEMENTS_CONVERTED", PrefValueKind::Integer, 0},
    {"VELTOR:GAME_LEVEL_DATA_AGAIN", PrefValueKind::Integer, 0},
    {"VELTOR:COUNT_CONVERTED", PrefValueKind::Integer, 0},
};

// Compares the composed stored key rather than the declared name, so a change to how the prefix is
// added is noticed as well.
std::optional<PrefKeyInfo> Find(const std::string& storedKey) {
  for (const PrefKeyInfo& info : PrefKeys::KeyTable)
    if (info.StoredKey() == storedKey) return info;
  return std::nullopt;
}

TEST(PrefKeysTable, EveryKeyHasItsTextKindAndDefault) {
  // Equal sizes catch an entry added to the table without a row here, which the loop below would
  // not notice.
  EXPECT_EQ(PrefKeys::KeyTable.size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.storedKey);
    const auto info = Find(e.storedKey);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->kind, e.kind);
    // Variants are equal just when they hold the same type and value, so an integer 0 does not
    // pass for 0.0f or false.
    EXPECT_EQ(info->defaultValue, e.defaultValue);
    EXPECT_EQ(info->form, e.form);
    EXPECT_EQ(info->scrambled, e.scrambled);
    EXPECT_FALSE(info->owner.empty());
  }
}

TEST(PrefKeysTable, KeysAreUniqueAndBelongToTheTwoFamilies) {
  std::set<std::string> seen;
  for (const PrefKeyInfo& info : PrefKeys::KeyTable) {
    const std::string key = info.StoredKey();
    // insert reports false when the key is already in the set.
    EXPECT_TRUE(seen.insert(key).second) << "declared twice: " << key;
    EXPECT_TRUE(key.starts_with("VELTOR:") || key.starts_with("VELTOR_")) << key;
  }
}

TEST(PrefKeysTable, ScrambledTextsAreRecognisedByKey) {
  struct Case {
    std::string key;
    bool scrambled;
  };
  // A prefix key covers its bare text and anything after it, while an exact key stops matching
  // with one more character, as the "x" case shows. The two counters begin with the plain
  // achievement prefix but have exact entries of their own, so they are scrambled while
  // "VELTOR_GAME_ACHIEVEMENT_level1" is not.
  const Case cases[] = {
      {"VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDlevel1", true},
      {"VELTOR:LEVELDATA_GAMEDATASTORAGE_STORED", true},
      {"VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT", true},
      {"VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT", true},
      {"VELTOR_GAME_LOGIN_INFORMATION", true},
      {"VELTOR_GAME_LOGIN_INFORMATIONx", false},
      {"VELTOR_GAME_ACHIEVEMENT_level1", false},  // an achievement flag, not a counter
      {"VELTOR:GAME_VOLUME", false},
      {"BOOL.level1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(PrefKeys::IsScrambled(c.key), c.scrambled) << c.key;
}

// Every single-valued key reads its default from a fresh store and is written under its stored key
// with the store kind its value kind implies.
class PrefKeysStoreTest : public storage_test::StorageFixture {};

TEST_F(PrefKeysStoreTest, EveryValueKeyReadsItsDefaultAndStoresItsKind) {
  for (const PrefKeyInfo& info : PrefKeys::KeyTable) {
    // A prefix is incomplete until something is appended, so it has no single value to read or
    // write.
    if (info.form != PrefKeyForm::Exact) continue;
    const std::string stored = info.StoredKey();
    SCOPED_TRACE(stored);
    switch (info.kind) {
      case PrefValueKind::Float: {
        // The key is built from the declared name, and the checks below use the stored one, which
        // proves that the helper adds any prefix itself. std::get throws if the default's type
        // does not fit the kind.
        const PrefKey<float> key{info.name, std::get<float>(info.defaultValue)};
        EXPECT_EQ(FunctionHelper::GetPreference(key), key.defaultValue);
        // The new value differs from the default, so reading it back cannot succeed by falling
        // back. A half is exact in binary, which allows an exact comparison.
        FunctionHelper::SetPreference(key, key.defaultValue + 0.5f);
        EXPECT_EQ(engine::Prefs::KindOf(stored), engine::PrefKind::Float);
        EXPECT_EQ(FunctionHelper::GetPreference(key), key.defaultValue + 0.5f);
        break;
      }
      case PrefValueKind::Integer: {
        const PrefKey<std::int32_t> key{info.name, std::get<std::int32_t>(info.defaultValue)};
        EXPECT_EQ(FunctionHelper::GetPreference(key), key.defaultValue);
        // One above the default, such as 1281 for a window width of 1280, so a lost write would
        // show.
        FunctionHelper::SetPreference(key, key.defaultValue + 1);
        EXPECT_EQ(engine::Prefs::KindOf(stored), engine::PrefKind::Int);
        EXPECT_EQ(FunctionHelper::GetPreference(key), key.defaultValue + 1);
        break;
      }
      case PrefValueKind::Boolean: {
        const PrefKey<bool> key{info.name, std::get<bool>(info.defaultValue)};
        EXPECT_EQ(FunctionHelper::GetPreference(key), key.defaultValue);
        // Booleans are kept as integers. Flipping a default of true must store 0, and flipping
        // false must store 1.
        FunctionHelper::SetPreference(key, !key.defaultValue);
        EXPECT_EQ(engine::Prefs::KindOf(stored), engine::PrefKind::Int);
        EXPECT_EQ(engine::Prefs::GetInt(stored), key.defaultValue ? 0 : 1);
        EXPECT_EQ(FunctionHelper::GetPreference(key), !key.defaultValue);
        break;
      }
      // Text entries have no default in the expected list, so there is no value to compare or to
      // vary.
      case PrefValueKind::Text:
      case PrefValueKind::Reserved:
        break;
    }
  }
}

}  // namespace
}  // namespace Veltor::NewUI
