// Two games on one data folder: each counts and stores on top of what the other saved, never over
// it with the copy it read at its start.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "StorageFixture.h"
#include "engine/crypto/Utf.h"
#include "engine/prefs/Prefs.h"
#include "storage/GameDataStorage.h"
#include "storage/GemCountStruct.h"
#include "storage/PrefKeys.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

using storage_test::RunChild;

class ConcurrentGamesTest : public storage_test::StorageFixture {
 protected:
  // Puts the store path after the command word, so add-gems 0 2 is run as add-gems, path, 0, 2.
  // args must hold at least the command, because begin() + 1 is not valid on an empty vector.
  storage_test::ChildResult Child(std::vector<std::string> args) {
    args.insert(args.begin() + 1, storePath_);
    return RunChild(STORAGE_TEST_CHILD, args);
  }
};

TEST_F(ConcurrentGamesTest, StaleCopyNeverOverwritesTheOtherGamesSaves) {
  // This game has read the store; then another one counts and stores a better record.
  EXPECT_EQ(GemCountStruct::Get(0), 0);
  EXPECT_EQ(GameDataStorage::GetData("Level1"), GameDataStorage::LevelData());
  ASSERT_EQ(Child({"add-gems", "0", "2"}).exitCode, 0);
  ASSERT_EQ(Child({"store-record", "Level1", "50", "0", "0"}).exitCode, 0);

  // This process last read 0. Counting from that would store 1; counting on the child's 2 gives 3.
  GemCountStruct::Add(0);
  // The record is merged field by field, keeping the larger value: 50 from the child, 5 and 1 from
  // here.
  GameDataStorage::StoreData("Level1", GameDataStorage::LevelData(10, 5, 1));
  EXPECT_EQ(GemCountStruct::Get(0), 3);
  EXPECT_EQ(GameDataStorage::GetData("Level1"), GameDataStorage::LevelData(50, 5, 1));
  EXPECT_EQ(Child({"get-gem", "0"}).out, "3\n");
  EXPECT_EQ(Child({"read-record", "Level1"}).out, "50 5 1\n");
}

TEST_F(ConcurrentGamesTest, TwoGamesCountingAtOnceLoseNoIncrement) {
  engine::Prefs::Close();
  std::vector<std::thread> games;
  std::vector<int> codes(2, -1);
  // Each lambda refers to its own element of codes, which is not resized while the threads run, so
  // the two results need no lock.
  for (int& code : codes) games.emplace_back([&] { code = Child({"add-gems", "1", "60"}).exitCode; });
  for (auto& g : games) g.join();
  EXPECT_EQ(codes, (std::vector<int>{0, 0}));
  // Two games of 60 make 120; an increment overwritten by the other game would leave less.
  EXPECT_EQ(Child({"get-gem", "1"}).out, "120\n");
}

TEST_F(ConcurrentGamesTest, DamagedCounterIsNeverCountedLower) {
  struct Case {
    const char* stored;
    const char* afterAdd;  // null: kept as stored
  };
  // A fraction still counts on, from 1.5 to 2. A text, a number too large for the counter and a
  // negative fraction stay as stored.
  const Case cases[] = {
      {R"({"count":1.5})", R"({"count":2})"},
      {R"({"count":"many"})", nullptr},
      {R"({"count":1e300})", nullptr},
      {R"({"count":-4.5})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const std::u16string stored = StringEncryptor::Encrypt(engine::Utf8ToUtf16Lenient(c.stored));
    engine::Prefs::SetString(PrefKeys::DiamondCount, stored);
    GemCountStruct::Add(0);
    // Compares scrambled texts, which works because Encrypt gives the same result for the same
    // text.
    const std::u16string expected =
        c.afterAdd ? StringEncryptor::Encrypt(engine::Utf8ToUtf16Lenient(c.afterAdd)) : stored;
    EXPECT_EQ(engine::Prefs::GetString(PrefKeys::DiamondCount), expected);
    EXPECT_FALSE(engine::Prefs::Store().HasUnsavedChanges());
  }
}

}  // namespace
}  // namespace Veltor::NewUI
