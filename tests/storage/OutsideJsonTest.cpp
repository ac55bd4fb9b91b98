// Every JSON text storage reads from outside refuses numbers beyond a double and runaway nesting
// with a message, and the program carries on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "engine/crypto/Utf.h"
#include "engine/prefs/Prefs.h"
#include "storage/DeploymentSettings.h"
#include "storage/GameDataStorage.h"
#include "storage/LevelDataStorage.h"
#include "storage/PrefKeys.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

struct Hostile {
  const char* name;
  std::string text;
  int refusedAt;  // column at which the value is refused, were it to start at column 1
};

// Each is wrapped in an object member so that the rest of the document is well formed.
std::vector<Hostile> HostileValues() {
  // The lists are balanced, so depth is their one fault; they are refused at the 256th opening
  // bracket, long before the end of the text.
  return {{"number beyond a double", "1e400", 1},
          {"nesting of 100,000 lists", std::string(100000, '[') + std::string(100000, ']'), 256}};
}

class OutsideJsonTest : public storage_test::StorageFixture {
 protected:
  // The variable goes first and the reload second, so that later tests do not keep settings from
  // this test's file.
  void TearDown() override {
    unsetenv("LINEGAME_CONFIG");
    DeploymentSettings::Reload();
    StorageFixture::TearDown();
  }
};

TEST_F(OutsideJsonTest, LevelCatalogueIsRefused) {
  for (const Hostile& h : HostileValues()) {
    SCOPED_TRACE(h.name);
    engine::LogCapture capture;
    EXPECT_FALSE(LevelDataStorage::FromJson(R"({"levels": [{"speed": )" + h.text + "}]}", "LevelData"));
    // Ends the test if no error was logged, since back() on an empty list is undefined.
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1);
    // Searching backwards from position 0 can match just at the start, so this compares a prefix
    // and leaves the column open.
    EXPECT_EQ(capture.Lines().back().text.rfind(
                  "Level catalogue is refused, no level is available: LevelData: invalid JSON at line 1", 0),
              0u)
        << capture.Lines().back().text;
  }
}

TEST_F(OutsideJsonTest, DeploymentSettingsFileIsIgnored) {
  const std::string file = (dir_.Path() / "settings.json").string();
  setenv("LINEGAME_CONFIG", file.c_str(), 1);
  // Clears the token's environment variable so that it cannot answer in place of the file.
  unsetenv(std::string(DeploymentSettings::AppToken.environment).c_str());
  for (const Hostile& h : HostileValues()) {
    SCOPED_TRACE(h.name);
    // The token in front is well formed, yet it must be ignored along with the rest. The temporary
    // stream closes at the end of this statement, so the file is complete before Reload.
    std::ofstream(file, std::ios::trunc) << R"({"appToken": "0123456789abcdef", "x": )" << h.text << "}";
    DeploymentSettings::Reload();
    // The capture starts after Reload and still sees the message, because the file is read by the
    // Get below.
    engine::LogCapture capture;
    EXPECT_EQ(DeploymentSettings::Get(DeploymentSettings::AppToken), "");
    // 38 characters stand before the value, so the number is refused at column 39 and the nesting
    // at 38 + 256 = 294.
    const std::string place = "at line 1, column " + std::to_string(38 + h.refusedAt);
    EXPECT_TRUE(
        capture.Contains("Settings file \"" + file + "\" is not valid JSON (" + place + "); its settings are ignored."))
        << capture.Lines().front().text;
  }
}

TEST_F(OutsideJsonTest, StoredRecordReadsAsZeroAndIsKept) {
  const std::string key = std::string(PrefKeys::LevelRecordPrefix) + "Hostile";
  for (const Hostile& h : HostileValues()) {
    SCOPED_TRACE(h.name);
    // The text is scrambled properly, so unscrambling succeeds and the JSON itself is what fails.
    const std::u16string stored = StringEncryptor::Encrypt(
        engine::Utf8ToUtf16Lenient(R"({"progress": 40, "diamond": )" + h.text + R"(, "checkpoint": 1})"));
    engine::Prefs::SetString(key, stored);
    engine::LogCapture capture;
    // The readable fields are dropped too: progress comes back as zero, not 40.
    EXPECT_EQ(GameDataStorage::GetData("Hostile"), GameDataStorage::LevelData());
    EXPECT_TRUE(
        capture.Contains("Stored value \"" + key + "\" is not a JSON object once unscrambled; it reads as zero."));
    // Reading must not overwrite the record it could not understand.
    EXPECT_EQ(engine::Prefs::GetString(key), stored);
  }
}

}  // namespace
}  // namespace Veltor::NewUI
