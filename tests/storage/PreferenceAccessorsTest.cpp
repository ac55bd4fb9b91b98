/*
 * Pins the typed accessors of FunctionHelper to the raw keys and value kinds in engine::Prefs. The
 * tests write through one side and read through the other, so a changed prefix, kind or default
 * shows up even when the accessors still agree with each other. The plain accessors come first,
 * then settings that carry their own default, then ReadOrInitialize, which also writes and logs
 * what it had to fill in. The tests work on the shared Prefs store, so loops that reuse a key
 * clear it before each round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/FunctionHelper.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {
namespace {

class PreferenceAccessorsTest : public storage_test::StorageFixture {
 protected:
  // Lists the keys of the whole store, so comparing with a one-element vector also proves that no
  // second key was written beside the expected one.
  static std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : engine::Prefs::Keys()) keys.push_back(entry.key);
    return keys;
  }
};

// One way a key can be filled before an accessor reads it. The store function takes the full raw
// key, so the same row serves both the boolean and the achievement prefix.
struct StoredValue {
  const char* what;
  std::function<void(const std::string& key)> store;  // empty: the key is absent
};

const StoredValue kStoredValues[] = {
    {"absent", {}},
    {"int 1", [](const std::string& k) { engine::Prefs::SetInt(k, 1); }},
    {"int 0", [](const std::string& k) { engine::Prefs::SetInt(k, 0); }},
    {"int 2", [](const std::string& k) { engine::Prefs::SetInt(k, 2); }},
    {"int -1", [](const std::string& k) { engine::Prefs::SetInt(k, -1); }},
    {"float 1", [](const std::string& k) { engine::Prefs::SetFloat(k, 1.0f); }},
    {"text 1", [](const std::string& k) { engine::Prefs::SetStringUtf8(k, "1"); }},
};

bool HoldsIntOne(const StoredValue& v) {
  return std::string(v.what) == "int 1";
}

// Reads are strict about both kind and value: int 2 and float 1 are stored values, yet they read
// false. Presence is looser, since HasBool is true for each row that stores something.
TEST_F(PreferenceAccessorsTest, BooleansAndAchievementsAreTrueOnlyForTheIntegerOne) {
  for (const StoredValue& v : kStoredValues) {
    SCOPED_TRACE(v.what);
    engine::Prefs::DeleteAll();
    // An empty std::function converts to false and throws std::bad_function_call when called, so
    // the absent row must skip these calls.
    if (v.store) {
      v.store("VELTOR_GAME_BOOL_flag");
      v.store("VELTOR_GAME_ACHIEVEMENT_level1");
    }
    EXPECT_EQ(FunctionHelper::GetBool("flag"), HoldsIntOne(v));
    EXPECT_EQ(FunctionHelper::HasBool("flag"), static_cast<bool>(v.store));
    EXPECT_EQ(FunctionHelper::GetAchievement("level1"), HoldsIntOne(v));
  }
}

TEST_F(PreferenceAccessorsTest, BooleanIsStoredUnderThePrefixDirectlyFollowedByTheName) {
  FunctionHelper::SetBool("VELTOR:GAME_POST_PROCESSING", true);
  EXPECT_EQ(StoredKeys(), std::vector<std::string>{"VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING"});
  EXPECT_EQ(engine::Prefs::KindOf("VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING"), engine::PrefKind::Int);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING"), 1);
  EXPECT_TRUE(FunctionHelper::GetBool("VELTOR:GAME_POST_PROCESSING"));
  FunctionHelper::SetBool("VELTOR:GAME_POST_PROCESSING", false);
  // The fallback of 7 tells a stored 0 from a missing key. Setting false therefore writes a value
  // and does not delete the key.
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_BOOL_VELTOR:GAME_POST_PROCESSING", 7), 0);
  EXPECT_TRUE(FunctionHelper::HasBool("VELTOR:GAME_POST_PROCESSING"));
  EXPECT_FALSE(FunctionHelper::GetBool("VELTOR:GAME_POST_PROCESSING"));
}

TEST_F(PreferenceAccessorsTest, AchievementIsStoredAsOneOrZeroUnderItsPrefix) {
  FunctionHelper::SetAchievement("achievement1", true);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_ACHIEVEMENT_achievement1"), 1);
  EXPECT_TRUE(FunctionHelper::GetAchievement("achievement1"));
  FunctionHelper::SetAchievement("achievement1", false);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_ACHIEVEMENT_achievement1", 7), 0);
  EXPECT_FALSE(FunctionHelper::GetAchievement("achievement1"));
  EXPECT_FALSE(FunctionHelper::GetAchievement("Achievement1"));
  // A lifetime counter shares the prefix but is a text, never an earned achievement.
  engine::Prefs::SetStringUtf8("VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT", "1");
  EXPECT_FALSE(FunctionHelper::GetAchievement("DIAMOND_COUNT"));
}

// The comparison is exact: "TRUE " with a trailing space fails, and integer 1 fails because the
// old format is a text under "BOOL." plus the name.
TEST_F(PreferenceAccessorsTest, OldBooleanIsTrueOnlyForTheUpperCaseText) {
  struct Case {
    // Called without a check, so the row that stores nothing needs an empty lambda and not an
    // empty std::function.
    std::function<void()> store;
    bool expected;
  };
  const Case cases[] = {
      {[] { engine::Prefs::SetStringUtf8("BOOL.option", "TRUE"); }, true},
      {[] { engine::Prefs::SetStringUtf8("BOOL.option", "true"); }, false},
      {[] { engine::Prefs::SetStringUtf8("BOOL.option", "True"); }, false},
      {[] { engine::Prefs::SetStringUtf8("BOOL.option", "TRUE "); }, false},
      {[] { engine::Prefs::SetStringUtf8("BOOL.option", "FALSE"); }, false},
      {[] { engine::Prefs::SetInt("BOOL.option", 1); }, false},
      {[] { FunctionHelper::SetBool("option", true); }, false},  // the new format is not read
      {[] {}, false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    engine::Prefs::DeleteAll();
    cases[i].store();
    EXPECT_EQ(FunctionHelper::OldGetBool("option"), cases[i].expected);
  }
}

// The values are not consecutive, so a stored 4 shows that the enum's number is written and not
// its position.
enum class TestSkin { Normal = 0, Neon = 4 };

TEST_F(PreferenceAccessorsTest, SkinReadsZeroOnAFreshInstallWithoutWriting) {
  EXPECT_EQ(FunctionHelper::GetSkin(), 0);
  EXPECT_TRUE(StoredKeys().empty());
  // A read that wrote its zero back would mark the store as changed. GetSkin differs in this from
  // ReadOrInitialize, which writes a missing setting.
  EXPECT_FALSE(engine::Prefs::Store().HasUnsavedChanges());

  FunctionHelper::SetSkin(TestSkin::Neon);
  EXPECT_EQ(engine::Prefs::KindOf("VELTOR:GAME_CURRENT_SKIN"), engine::PrefKind::Int);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR:GAME_CURRENT_SKIN"), 4);
  EXPECT_EQ(FunctionHelper::GetSkin(), 4);
  FunctionHelper::SetSkin(0);
  EXPECT_EQ(FunctionHelper::GetSkin(), 0);
  // A chosen skin 0 reads the same as a fresh install; HasPreference is what tells the two apart.
  EXPECT_TRUE(FunctionHelper::HasPreference(FunctionHelper::GameSkinKey));
}

// Follows one key, whose default is true, through four states: missing reads true, a stored false
// reads false, int 2 reads false, float 0 reads true. A value of another kind counts as missing
// for GetPreference, while an integer that is neither 0 nor 1 does not.
TEST_F(PreferenceAccessorsTest, BooleanPreferenceReadsItsOwnDefaultOnlyWhenMissing) {
  const auto& key = PrefKeys::GameDisplayPercentages;
  EXPECT_TRUE(FunctionHelper::GetPreference(key));
  EXPECT_FALSE(FunctionHelper::GetBool(key.name));  // the plain accessor knows no defaults
  FunctionHelper::SetPreference(key, false);
  EXPECT_FALSE(FunctionHelper::GetPreference(key));
  engine::Prefs::SetInt("VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES", 2);
  EXPECT_FALSE(FunctionHelper::GetPreference(key));
  engine::Prefs::SetFloat("VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES", 0.0f);
  EXPECT_TRUE(FunctionHelper::GetPreference(key));
}

// --- Reading an owned setting at first start ---------------------------------------------------

TEST_F(PreferenceAccessorsTest, MissingSettingIsWrittenWithItsDefaultAndLoggedOnce) {
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameVolume, "Volume key doesn't exist. Initialized as 100%."),
            1.0f);
  EXPECT_EQ(engine::Prefs::KindOf("VELTOR:GAME_VOLUME"), engine::PrefKind::Float);
  EXPECT_EQ(engine::Prefs::GetFloat("VELTOR:GAME_VOLUME"), 1.0f);
  // The next two checks index the first line, so the test has to stop here if nothing was logged.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].text, "Volume key doesn't exist. Initialized as 100%.");

  // Started again: the stored value is read, nothing is written or logged.
  capture.Clear();
  // The value differs from the default 1.0, so the second read shows which of the two it returned.
  // 0.25 is exact in binary, which makes the plain equality check sound.
  engine::Prefs::SetFloat("VELTOR:GAME_VOLUME", 0.25f);
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameVolume, "Volume key doesn't exist. Initialized as 100%."),
            0.25f);
  EXPECT_EQ(engine::Prefs::GetFloat("VELTOR:GAME_VOLUME"), 0.25f);
  EXPECT_TRUE(capture.Lines().empty());
}

// The stored quality 0 differs from the default of 2, so a zero mistaken for a missing key would
// show up as 2.
TEST_F(PreferenceAccessorsTest, StoredSettingIsReadAsStoredWithoutLogging) {
  engine::Prefs::SetInt("VELTOR:GAME_VIDEO_QUALITY", 0);
  engine::Prefs::SetInt("VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES", 2);
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameVideoQuality, "never"), 0);
  // A boolean holding 2 exists: it reads false and is left as it is.
  EXPECT_FALSE(FunctionHelper::ReadOrInitialize(PrefKeys::GameDisplayPercentages, "never"));
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES"), 2);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PreferenceAccessorsTest, MissingBooleanSettingIsWrittenUnderThePrefixedKey) {
  engine::LogCapture capture;
  EXPECT_TRUE(FunctionHelper::ReadOrInitialize(PrefKeys::GameDisplayPercentages,
                                               "Percentage display key doesn't exist. Initialized as enabled."));
  EXPECT_EQ(StoredKeys(), std::vector<std::string>{"VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES"});
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR_GAME_BOOL_VELTOR:GAME_DISPLAY_PERCENTAGES"), 1);
  EXPECT_EQ(capture.CountOf("Percentage display key doesn't exist. Initialized as enabled."), 1);
  EXPECT_EQ(capture.Lines().size(), 1u);
}

// The form with three arguments takes its starting value from the caller instead of the key's
// default. The second call offers 7 but gets the stored 5, so the computed value counts only while
// the key is missing.
TEST_F(PreferenceAccessorsTest, MissingSettingCanStartFromAComputedValue) {
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameDefaultLanguage, 5, "Initialized by system."), 5);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR:GAME_DEFAULT_LANGUAGE", -1), 5);
  EXPECT_TRUE(capture.Contains("Initialized by system."));
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameDefaultLanguage, 7, "Initialized by system."), 5);
  EXPECT_EQ(capture.CountOf("Initialized by system."), 1);
}

// A value of the wrong kind is replaced, not converted: int 1 under a float key becomes 0.0, not
// 1.0. The warning is logged in place of the caller's message, since the key did exist.
TEST_F(PreferenceAccessorsTest, SettingOfAnotherKindIsReplacedByItsDefaultWithAWarning) {
  engine::Prefs::SetStringUtf8("VELTOR:GAME_VIDEO_QUALITY", "high");
  engine::Prefs::SetInt("VELTOR:GAME_MUSIC_DELAY", 1);
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameVideoQuality, "Quality key doesn't exist."), 2);
  EXPECT_EQ(engine::Prefs::KindOf("VELTOR:GAME_VIDEO_QUALITY"), engine::PrefKind::Int);
  EXPECT_EQ(engine::Prefs::GetInt("VELTOR:GAME_VIDEO_QUALITY"), 2);
  EXPECT_EQ(FunctionHelper::ReadOrInitialize(PrefKeys::GameMusicDelay, "Delay key doesn't exist."), 0.0f);
  EXPECT_EQ(engine::Prefs::KindOf("VELTOR:GAME_MUSIC_DELAY"), engine::PrefKind::Float);
  EXPECT_TRUE(
      capture.Contains("Preference \"VELTOR:GAME_VIDEO_QUALITY\" holds another kind of value; it is reset to 2."));
  EXPECT_TRUE(
      capture.Contains("Preference \"VELTOR:GAME_MUSIC_DELAY\" holds another kind of value; it is reset to 0."));
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2);
  EXPECT_FALSE(capture.ContainsSubstring("doesn't exist"));
}

// --- Version from the build ---------------------------------------------------------------------

TEST(InstalledVersion, ComesFromTheProjectVersion) {
  EXPECT_EQ(engine::Application::Version(), EXPECTED_VERSION_NAME);
  // Minor and patch get two decimal digits each: 1.2.3 gives 1 * 10000 + 2 * 100 + 3 = 10203.
  // Codes order like versions as long as both stay below 100; 1.100.0 would give 20000, the same
  // as 2.0.0.
  EXPECT_EQ(FunctionHelper::GetCurrentVersionCode(),
            EXPECTED_VERSION_MAJOR * 10000 + EXPECTED_VERSION_MINOR * 100 + EXPECTED_VERSION_PATCH);
  EXPECT_EQ(FunctionHelper::GetCurrentVersionCode(), engine::Application::VersionCode());
}

}  // namespace
}  // namespace Veltor::NewUI
