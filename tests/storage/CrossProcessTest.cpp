// What one process stores, a fresh process reads back: records, scrambled texts, gem counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "StorageFixture.h"
#include "engine/prefs/PrefStore.h"
#include "storage/StringEncryptor.h"

namespace Veltor::NewUI {
namespace {

using storage_test::RunChild;

class CrossProcessTest : public ::testing::Test {
 protected:
  using ChildResult = storage_test::ChildResult;
  ChildResult Child(std::vector<std::string> args) {
    args.insert(args.begin() + 1, path_);
    return RunChild(STORAGE_TEST_CHILD, args);
  }

  test_support::TempDir dir_;
  std::string path_ = (dir_.Path() / "prefs.db").string();
};

TEST_F(CrossProcessTest, RecordsAreOnDiskRightAfterTheyAreStored) {
  ASSERT_EQ(Child({"store-record", "Level1", "40", "9", "2"}).exitCode, 0);
  ASSERT_EQ(Child({"store-record", "Level1", "100", "3", "0"}).exitCode, 0);
  const auto read = Child({"read-record", "Level1"});
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.out, "100 9 2\n");

  const auto store = engine::PrefStore::Open(path_);
  EXPECT_EQ(store->GetString("VELTOR:LEVELDATA_GAMEDATASTORAGE_STOREDLevel1"),
            StringEncryptor::Encrypt(u"{\"progress\":100,\"diamond\":9,\"checkpoint\":2}"));
}

TEST_F(CrossProcessTest, ScrambledTextsKeepEveryCodeUnit) {
  // The key itself scrambles to a run of the shift's control character; then NUL, lone and paired
  // surrogates, and the largest unit.
  std::vector<std::string> args{"write-text", "hard"};
  std::string expected;
  std::u16string text(StringEncryptor::encryptionKey());
  text += std::u16string(u"\0\xD800x\xDFFF\xD83D\xDE00\xFFFF", 7);
  for (char16_t c : text) {
    args.push_back(std::to_string(unsigned(c)));
    expected += std::to_string(unsigned(c)) + " ";
  }
  ASSERT_EQ(Child(args).exitCode, 0);
  const auto read = Child({"read-text", "hard"});
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.out, expected + "\n");
  EXPECT_EQ(engine::PrefStore::Open(path_)->GetString("hard"), StringEncryptor::Encrypt(text));
}

// The child ends without closing its store: only the game code's own saves can have written the file.
TEST_F(CrossProcessTest, GemCounterIsOnDiskRightAfterAdd) {
  ASSERT_EQ(Child({"add-gem", "0"}).exitCode, 0);
  ASSERT_EQ(Child({"add-gem", "0"}).exitCode, 0);
  ASSERT_EQ(Child({"add-gem", "1"}).exitCode, 0);
  EXPECT_EQ(Child({"get-gem", "0"}).out, "2\n");
  EXPECT_EQ(Child({"get-gem", "1"}).out, "1\n");
}

}  // namespace
}  // namespace Veltor::NewUI
