/*
 * Exercises the values a store holds: defaults, kinds, deletion, key order and text conversion.
 * Most tests use the fixture, which opens a store on a new file; they change it in memory, call
 * Save() and then Reopen() to read back what reached the file. Changes made after the last Save()
 * are gone after Reopen(), and one test relies on just that. The final test uses a store that has
 * no file at all.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "PrefsTestData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

using test_support::TempDir;

// Comparing bits tells apart values that == treats as equal: 0.0f gives 0 and -0.0f gives
// 0x80000000. memcpy is the defined way to read them; a pointer cast would break the aliasing
// rules.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

class PrefStoreTest : public ::testing::Test {
 protected:
  // The reset comes first because a plain assignment would open the new store while the old one
  // still had the file open.
  void Reopen() {
    store_.reset();
    store_ = PrefStore::Open(path_);
  }
  // The order of the members matters: each uses the one before it, and destruction runs backwards,
  // so the store closes before its folder goes.
  TempDir dir_;
  std::string path_ = dir_.File("prefs.db");
  std::unique_ptr<PrefStore> store_ = PrefStore::Open(path_);
};

TEST_F(PrefStoreTest, MissingKeysGiveDefaults) {
  EXPECT_FALSE(store_->HasKey("nothing"));
  EXPECT_EQ(store_->KindOf("nothing"), std::nullopt);
  EXPECT_EQ(store_->GetInt("nothing"), 0);
  EXPECT_EQ(store_->GetInt("nothing", 7), 7);
  EXPECT_EQ(store_->GetFloat("nothing"), 0.0f);
  EXPECT_EQ(store_->GetFloat("nothing", 1.5f), 1.5f);
  EXPECT_EQ(store_->GetString("nothing"), u"");
  EXPECT_EQ(store_->GetString("nothing", u"d"), u"d");
  EXPECT_EQ(store_->GetStringUtf8("nothing", "d"), "d");
  EXPECT_TRUE(store_->Keys().empty());
}

TEST_F(PrefStoreTest, EveryKindSurvivesSaveAndReopen) {
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 and must
  // come back as that. FLT_TRUE_MIN is the smallest subnormal and would turn into 0 if such values
  // were flushed.
  const float floats[] = {0.0f,
                          -0.0f,
                          0.1f,
                          -1.0f,
                          1.0f / 3,
                          FLT_MAX,
                          -FLT_MAX,
                          FLT_MIN,
                          FLT_TRUE_MIN,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          16777217.0f};
  for (size_t i = 0; i < std::size(ints); ++i) store_->SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) store_->SetFloat("f" + std::to_string(i), floats[i]);
  // Kept out of the array because its exact bits are not compared, only that it is still a NaN and
  // still a float.
  store_->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  for (const auto& c : prefs_test::HardTexts()) store_->SetString("s " + c.key, c.text);
  store_->SetStringUtf8("utf8", "caf\xC3\xA9 \xF0\x9F\x98\x80");
  ASSERT_TRUE(store_->Save());
  Reopen();

  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store_->GetInt("i" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(Bits(store_->GetFloat("f" + std::to_string(i))), Bits(floats[i])) << floats[i];
  }
  EXPECT_TRUE(std::isnan(store_->GetFloat("nan")));
  EXPECT_EQ(store_->KindOf("nan"), PrefKind::Float);
  for (const auto& c : prefs_test::HardTexts()) EXPECT_EQ(store_->GetString("s " + c.key, u"?"), c.text) << c.key;
  EXPECT_EQ(store_->GetStringUtf8("utf8"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  // Text set as UTF-8 is readable as UTF-16 too; the emoji's four bytes become a surrogate pair.
  EXPECT_EQ(store_->GetString("utf8"), u"caf\u00E9 \U0001F600");
  // An empty text is a stored value, not a missing key.
  EXPECT_EQ(store_->KindOf("s empty"), PrefKind::String);
}

TEST_F(PrefStoreTest, ReadingAnotherKindGivesTheDefaultAndSettingReplacesTheKind) {
  store_->SetInt("k", 5);
  EXPECT_EQ(store_->GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("k", u"d"), u"d");
  store_->SetString("k", u"text");
  EXPECT_EQ(store_->KindOf("k"), PrefKind::String);
  // The old integer 5 must not shine through once the key holds text.
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  ASSERT_TRUE(store_->Save());
  Reopen();
  EXPECT_EQ(store_->KindOf("k"), PrefKind::String);
  EXPECT_EQ(store_->GetString("k"), u"text");
  EXPECT_EQ(store_->Keys(), (std::vector<PrefEntry>{{"k", PrefKind::String}}));
}

TEST_F(PrefStoreTest, OnlySavedChangesReachTheFile) {
  store_->SetInt("saved", 1);
  store_->SetInt("deleted later", 2);
  ASSERT_TRUE(store_->Save());
  EXPECT_FALSE(store_->HasUnsavedChanges());
  store_->SetInt("saved", 10);
  store_->SetInt("unsaved", 3);
  store_->DeleteKey("deleted later");
  EXPECT_TRUE(store_->HasUnsavedChanges());
  // The file still has 1 and 2, so the change to 10, the new key and the deletion all have to
  // vanish.
  Reopen();  // closing does not save
  EXPECT_EQ(store_->GetInt("saved"), 1);
  EXPECT_FALSE(store_->HasKey("unsaved"));
  EXPECT_EQ(store_->GetInt("deleted later"), 2);

  store_->DeleteKey("deleted later");
  // Deleting an unknown key is allowed and must not make the following save fail.
  store_->DeleteKey("never there");
  EXPECT_FALSE(store_->HasKey("deleted later"));
  ASSERT_TRUE(store_->Save());
  Reopen();
  EXPECT_EQ(store_->Keys(), (std::vector<PrefEntry>{{"saved", PrefKind::Int}}));
}

TEST_F(PrefStoreTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
  for (int i = 0; i < 50; ++i) store_->SetInt("old" + std::to_string(i), i);
  ASSERT_TRUE(store_->Save());
  store_->DeleteAll();
  EXPECT_TRUE(store_->Keys().empty());
  EXPECT_FALSE(store_->HasKey("old3"));
  store_->SetFloat("new", 0.5f);
  // The wipe must remove the old row without also taking the new value that was set under its
  // name.
  store_->SetInt("old7", -7);  // same name as an old key, set after the wipe
  ASSERT_TRUE(store_->Save());
  Reopen();
  EXPECT_EQ(store_->Keys(), (std::vector<PrefEntry>{{"new", PrefKind::Float}, {"old7", PrefKind::Int}}));
  EXPECT_EQ(store_->GetInt("old7"), -7);
}

TEST_F(PrefStoreTest, KeysAreSortedByteWise) {
  store_->SetInt("b", 1);
  store_->SetFloat("a", 1);
  store_->SetString("\xC3\xA9", u"");
  store_->SetString("B", u"");
  // By byte value "B" is 0x42, "a" 0x61, "b" 0x62 and the accented letter starts with 0xC3, so
  // capitals come before small letters and no language's rules apply.
  EXPECT_EQ(
      store_->Keys(),
      (std::vector<PrefEntry>{
          {"B", PrefKind::String}, {"a", PrefKind::Float}, {"b", PrefKind::Int}, {"\xC3\xA9", PrefKind::String}}));
}

TEST_F(PrefStoreTest, IllFormedUtf8IsStoredWithReplacementAndAWarning) {
  LogCapture cap;
  // 0xFF occurs nowhere in valid UTF-8. That one byte becomes one U+FFFD and its neighbours are
  // kept.
  store_->SetStringUtf8("k", "a\xFFz");
  EXPECT_TRUE(cap.Contains("[Prefs] Text for key \"k\" is not valid UTF-8; stored with replacement characters."));
  EXPECT_EQ(store_->GetString("k"), u"a\uFFFDz");
  // Half of a surrogate pair has no UTF-8 form, so reading it as UTF-8 gives EF BF BD, the bytes
  // of U+FFFD.
  store_->SetString("lone", u"\xD800");
  EXPECT_EQ(store_->GetStringUtf8("lone"), "\xEF\xBF\xBD");
}

TEST(PrefStoreInMemory, WorksAndSavesNothing) {
  auto store = PrefStore::OpenInMemory();
  EXPECT_TRUE(store->InMemory());
  store->SetInt("a", 1);
  LogCapture cap;
  // Memory was asked for here, so Save() succeeds without a message, unlike in a store that fell
  // back to memory because its file could not be opened.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_EQ(store->GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
