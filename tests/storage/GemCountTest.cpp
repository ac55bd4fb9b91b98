/*
 * Checks the two gem counters, type 0 under the diamond key and type 1 under the crown key. Each
 * is stored in Prefs as scrambled JSON such as {"count":1}. The tests count through GemCountStruct
 * and use StoreJson and StoredJson to plant or inspect the stored text directly, so both the
 * results and the stored form are pinned.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "engine/crypto/Utf.h"
#include "engine/prefs/Prefs.h"
#include "storage/GemCountStruct.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

// Spelled out here, so a changed key in the storage code, which would no longer find counts
// already saved, makes these tests fail.
constexpr const char* kDiamondKey = "VELTOR_GAME_ACHIEVEMENT_DIAMOND_COUNT";
constexpr const char* kCrownKey = "VELTOR_GAME_ACHIEVEMENT_CROWN_COUNT";

class GemCountTest : public storage_test::StorageFixture {
 protected:
  // Undoes StoreJson in reverse order: fetch the text, unscramble it, then convert it to UTF-8.
  static std::string StoredJson(const char* key) {
    return engine::Utf16ToUtf8Lenient(StringEncryptor::Decrypt(engine::Prefs::GetString(key)));
  }
  static void StoreJson(const char* key, const std::string& json) {
    engine::Prefs::SetString(key, StringEncryptor::Encrypt(engine::Utf8ToUtf16Lenient(json)));
  }
};

TEST_F(GemCountTest, CountersStartAtZeroAndCountSeparately) {
  EXPECT_EQ(GemCountStruct::Get(0), 0);
  EXPECT_EQ(GemCountStruct::Get(1), 0);
  EXPECT_FALSE(engine::Prefs::HasKey(kDiamondKey));  // reading does not create
  GemCountStruct::Add(0);
  EXPECT_EQ(StoredJson(kDiamondKey), R"({"count":1})");
  GemCountStruct::Add(0);
  GemCountStruct::Add(1);
  EXPECT_EQ(GemCountStruct::Get(0), 2);
  EXPECT_EQ(GemCountStruct::Get(1), 1);
  EXPECT_EQ(StoredJson(kCrownKey), R"({"count":1})");
}

TEST_F(GemCountTest, AddSavesTheStoreAtOnce) {
  GemCountStruct::Add(1);
  EXPECT_FALSE(engine::Prefs::Store().HasUnsavedChanges());
}

TEST_F(GemCountTest, InitializeKeysCreatesOnlyMissingCounters) {
  // The crown counter exists with 5, so only the diamond counter may be created; a crown count of
  // 0 afterwards would mean it was overwritten.
  StoreJson(kCrownKey, R"({"count":5})");
  engine::LogCapture capture;
  GemCountStruct::InitializeKeys();
  EXPECT_TRUE(capture.Contains("Initialized diamond key."));
  EXPECT_FALSE(capture.Contains("Initialized crown key."));
  EXPECT_EQ(StoredJson(kDiamondKey), R"({"count":0})");
  EXPECT_EQ(GemCountStruct::Get(1), 5);
  GemCountStruct::Add(0);
  EXPECT_EQ(GemCountStruct::Get(0), 1);

  capture.Clear();
  engine::Prefs::DeleteAll();
  GemCountStruct::InitializeKeys();
  EXPECT_TRUE(capture.Contains("Initialized diamond key."));
  EXPECT_TRUE(capture.Contains("Initialized crown key."));
  capture.Clear();
  // Both keys exist by now, so this call must log nothing at all.
  GemCountStruct::InitializeKeys();
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(GemCountTest, UnknownTypeIsLoggedAndIgnored) {
  for (int type : {2, -1, 100}) {
    engine::LogCapture capture;
    GemCountStruct::Add(type);
    EXPECT_EQ(GemCountStruct::Get(type), 0);
    // One line comes from Add and one from Get.
    EXPECT_EQ(capture.CountOf("Unknown gem type."), 2);
  }
  EXPECT_TRUE(engine::Prefs::Keys().empty());
}

TEST_F(GemCountTest, UnreadableCounterReadsZeroWithAnError) {
  StoreJson(kDiamondKey, "{\"count\":");
  engine::LogCapture capture;
  EXPECT_EQ(GemCountStruct::Get(0), 0);
  EXPECT_TRUE(capture.Contains(std::string("Stored value \"") + kDiamondKey +
                               "\" is not a JSON object once unscrambled; it reads as zero."));
  // Text that is not JSON counts as zero and is replaced, so the result is 1. That differs from a
  // JSON object with an unusable count, which Add leaves as stored.
  GemCountStruct::Add(0);
  EXPECT_EQ(GemCountStruct::Get(0), 1);

  // Stores a number where the counter expects a text.
  engine::Prefs::SetFloat(kCrownKey, 3.0f);
  EXPECT_EQ(GemCountStruct::Get(1), 0);
  EXPECT_TRUE(capture.Contains(std::string("Stored value \"") + kCrownKey + "\" is not a text; it reads as zero."));
}

TEST_F(GemCountTest, CounterStopsAtTheLargestCount) {
  // One below the 32-bit maximum: the first Add reaches 2147483647, and the second would overflow,
  // so it leaves the value and logs.
  StoreJson(kDiamondKey, R"({"count":2147483646})");
  GemCountStruct::Add(0);
  EXPECT_EQ(GemCountStruct::Get(0), std::numeric_limits<int32_t>::max());
  // Starts after the first Add, so the message can only come from the calls at the limit.
  engine::LogCapture capture;
  GemCountStruct::Add(0);
  EXPECT_EQ(GemCountStruct::Get(0), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(
      capture.Contains(std::string("Gem counter \"") + kDiamondKey + "\" is at its largest value and stays there."));
}

}  // namespace
}  // namespace Veltor::NewUI
