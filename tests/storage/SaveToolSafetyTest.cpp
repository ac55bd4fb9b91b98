// The save tool never changes a store it only reads, never replaces a backup with less, and never
// drops what it could not read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/FileBytes.h"
#include "../support/TempDir.h"
#include "app/tools/linegame-save/SaveTool.h"
#include "engine/prefs/PrefStore.h"

namespace linegame::save {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file past PrefStore, so a test can plant rows that its setters do not offer. A
// failed ASSERT_EQ returns from this helper alone; the calling test goes on.
void ExecSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Counts the rows in the file itself, including those PrefStore cannot read. A result of -1 means
// the count failed, which keeps a broken file apart from an empty table's 0.
int RowCount(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return -1;
  sqlite3_stmt* s = nullptr;
  int count = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW)
    count = sqlite3_column_int(s, 0);
  // The statement has to go first: sqlite3_close refuses with SQLITE_BUSY while one is still open.
  // Finalizing null after a failed prepare does nothing.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return count;
}

// Each test starts from a store with two keys, so an untouched store has a RowCount of 2.
class SaveToolSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = engine::PrefStore::Open(store_);
    store->SetInt("progress", 87);
    store->SetInt("quality", 2);
    ASSERT_TRUE(store->Save());
  }

  // Calls the tool in this process with --store ahead of the command. An empty store argument
  // stands for the fixture's own store.
  Outcome Run(std::vector<std::string> args, const std::string& store = "") {
    args.insert(args.begin(), {"--store", store.empty() ? store_ : store});
    std::ostringstream out, err;
    const int code = SaveTool::Run(args, out, err);
    return {code, out.str(), err.str()};
  }

  // Looks for ".corrupt-" in the names directly inside the test folder; a match would mean that a
  // damaged store had been set aside instead of left in place.
  bool NoCopiesAside() const {
    for (const auto& e : fs::directory_iterator(dir_.Path()))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
  }

  // Must stay ahead of the two paths: members are initialised in declaration order, and both paths
  // are built from dir_.
  test_support::TempDir dir_;
  std::string store_ = dir_.File("prefs.db");
  std::string backup_ = dir_.File("backup.json");
};

TEST_F(SaveToolSafetyTest, DamagedStoreIsReadByNoCommandAndLeftWhereItIs) {
  ASSERT_EQ(Run({"export", backup_}).code, 0);
  const std::string backup = test_support::FileBytes(backup_);
  // A valid 16-byte SQLite header followed by 300 bytes of junk. The explicit length keeps the
  // header's closing NUL, which construction from a plain C string would drop.
  WriteFile(store_, std::string("SQLite format 3\0", 16) + std::string(300, 'z'));
  const std::string damaged = test_support::FileBytes(store_);
  const std::vector<std::vector<std::string>> commands = {{"list"}, {"get", "progress"}, {"export", backup_}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.front());
    const Outcome r = Run(command);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("cannot read the preference store \"" + store_ + "\" (file is not a database); it is unchanged"),
        std::string::npos)
        << r.err;
    EXPECT_TRUE(test_support::FileBytes(store_) == damaged);
    EXPECT_TRUE(NoCopiesAside());
    EXPECT_EQ(test_support::FileBytes(backup_), backup);
  }
}

TEST_F(SaveToolSafetyTest, ExportNeverReplacesABackupWithLess) {
  ASSERT_EQ(Run({"export", backup_}).code, 0);
  const std::string full = test_support::FileBytes(backup_);
  {
    // The braces end this store's life before the tool opens the same file.
    auto store = engine::PrefStore::Open(store_);
    store->DeleteKey("progress");
    ASSERT_TRUE(store->Save());
  }
  const std::string other = dir_.File("notes.txt");
  WriteFile(other, "my notes");
  struct Case {
    std::string file;
    std::string before;
    std::string why;
  };
  const Case cases[] = {
      {backup_, full, "it holds keys the store does not: \"progress\""},
      {other, "my notes", "it is not an export of a preference store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Outcome r = Run({"export", c.file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("\"" + c.file + "\" is not overwritten: " + c.why), std::string::npos) << r.err;
    EXPECT_EQ(test_support::FileBytes(c.file), c.before);
  }
  // More keys than the backup holds is no loss.
  {
    auto store = engine::PrefStore::Open(store_);
    // 87 becomes 90 here: a changed value does not count as a loss, since the refusal goes by keys
    // the store lacks.
    store->SetInt("progress", 90);
    store->SetInt("new", 1);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(Run({"export", backup_}).code, 0);
  EXPECT_NE(test_support::FileBytes(backup_).find("\"new\""), std::string::npos);
}

TEST_F(SaveToolSafetyTest, RowsThatCannotBeReadFailReadsAndRefuseImport) {
  ASSERT_EQ(Run({"export", backup_}).code, 0);
  const std::string backup = test_support::FileBytes(backup_);
  // Two ways to be unreadable: a text where an int is declared, and a kind that the store does not
  // know. The message names them sorted, "bad" before "odd", not in the order inserted.
  ExecSql(store_, "INSERT INTO prefs VALUES('odd', 'int', 'abc'); INSERT INTO prefs VALUES('bad', 'bool', 1);");
  const std::string named = "holds keys that could not be read: \"bad\" and \"odd\"";

  Outcome r = Run({"list"});
  EXPECT_EQ(r.code, 1);
  // The readable rows are still printed; the failure shows in the exit code and on the error
  // stream.
  EXPECT_NE(r.out.find("progress\tint\t87"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(named), std::string::npos) << r.err;

  r = Run({"get", "odd"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("key \"odd\" is in the store \"" + store_ + "\" but could not be read"), std::string::npos);

  const std::string fresh = dir_.File("fresh.json");
  r = Run({"export", fresh});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
  // A refused export leaves no partial file that could pass for a full backup.
  EXPECT_FALSE(fs::exists(fresh));

  r = Run({"import", backup_});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(named + "; nothing was imported, so that they are not lost"), std::string::npos) << r.err;
  // Two original rows plus the two planted ones: the refused import removed nothing.
  EXPECT_EQ(RowCount(store_), 4);
  EXPECT_EQ(test_support::FileBytes(backup_), backup);
}

TEST_F(SaveToolSafetyTest, ImportIntoAFolderIsRefused) {
  ASSERT_EQ(Run({"export", backup_}).code, 0);
  const std::string folder = dir_.File("saves");
  fs::create_directories(folder);
  // This file is the witness that the folder was neither emptied nor replaced.
  WriteFile(folder + "/keep", "x");
  const Outcome r = Run({"import", backup_}, folder);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("\"" + folder + "\" is a folder, not a preference store; nothing was imported"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(test_support::FileBytes(folder + "/keep"), "x");
  EXPECT_TRUE(NoCopiesAside());
}

TEST_F(SaveToolSafetyTest, HostileImportFilesAreRefusedWithAMessage) {
  const std::string head = R"({"format": "linegame-prefs", "version": 1, "entries": [)";
  // The columns follow from the head, which is 55 characters long. The number starts at 55 + 40 =
  // 95 and is beyond the range of a double. In the second text the entries list at column 55 is
  // already depth 2, and each further bracket adds one: column 309 reaches depth 256, and column
  // 310 is the first one too deep.
  const std::pair<std::string, std::string> cases[] = {
      {head + R"({"key": "f", "kind": "float", "value": 1e400}]})",
       "invalid JSON at line 1, column 95: number overflow parsing '1e400'"},
      {head + std::string(100000, '[') + "1" + std::string(100000, ']') + "]}",
       "invalid JSON at line 1, column 310: lists and objects nested deeper than 256"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(why);
    WriteFile(backup_, text);
    const Outcome r = Run({"import", backup_});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("refused, the store is unchanged: " + backup_ + ": " + why), std::string::npos) << r.err;
  }
  EXPECT_EQ(RowCount(store_), 2);
}

}  // namespace
}  // namespace linegame::save
