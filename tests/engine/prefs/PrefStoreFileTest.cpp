// The store's file across processes, under kills, and when it is damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "../../support/FileBytes.h"
#include "../../support/TestSeed.h"
#include "PrefsTestData.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

// Each test gets its own TempDir and builds the file there through a store, a child program, plain
// SQLite or raw bytes. It then opens the path with PrefStore::Open and judges the result by the
// values read back, the log lines LogCapture holds and the ".corrupt-" names left in the folder.
// Order matters throughout: a store is closed, by leaving its scope or by reset(), before its file
// is cut, compared or handed to a child, and a LogCapture is set up before the call whose messages
// it must see. The lock tests are the exception, since there OtherConnection holds the file while
// the store tries to use it.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Starts the child without waiting, so the caller owns the returned pid and has to pass it to
// Wait. The strings behind argv need to live only until posix_spawn returns. The list must end in
// a null pointer.
pid_t StartChild(const std::string& mode, const std::string& path) {
  std::string exe = PREFS_TEST_CHILD;
  std::vector<char*> argv = {exe.data(), const_cast<char*>(mode.c_str()), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  // posix_spawn does not search PATH, so PREFS_TEST_CHILD has to be a path that can be run as it
  // stands. It returns an error number instead of setting errno.
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Exit code, or -1 when the child did not exit normally.
int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit code and gives -1, which is how the kill test recognises
  // its own SIGKILL.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child that could not be started and one that crashed both give -1, so comparing with 0 covers
// every way to fail.
int RunChild(const std::string& mode, const std::string& path) {
  const pid_t pid = StartChild(mode, path);
  return pid < 0 ? -1 : Wait(pid);
}

// Matches ".corrupt-" anywhere in the name, so a journal moved along with the file is found too.
std::vector<std::string> CorruptCopies(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir.Path())) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) out.push_back(e.path().string());
  }
  // Directory order is unspecified, and callers read copies[0]. Where one name is the beginning of
  // another, the shorter one sorts first.
  std::sort(out.begin(), out.end());
  return out;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a store opens it. Binary mode and the string's own length keep embedded zero bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Expects a store without keys at the path and no other store open on it. It opens twice: the
// first round saves a value, the second proves that the value reached the file.
void ExpectFreshStoreWorks(const std::string& path) {
  auto store = PrefStore::Open(path);
  EXPECT_FALSE(store->InMemory());
  EXPECT_TRUE(store->Keys().empty());
  store->SetInt("after", 42);
  EXPECT_TRUE(store->Save());
  store.reset();
  // Set up after the first store has closed, so only messages from the reopening count.
  LogCapture cap;
  EXPECT_EQ(PrefStore::Open(path)->GetInt("after"), 42);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

// Lock tests need the busy wait to run out, not to last.
constexpr PrefStoreOptions kShortBusyWait{std::chrono::milliseconds(50)};

// A store at `path` holding `key` = `value`, saved.
std::unique_ptr<PrefStore> SavedStore(const std::string& path, const std::string& key, int32_t value,
                                      const PrefStoreOptions& options = {}) {
  // Returns the store still open. A caller that drops the result closes it in the same statement,
  // which leaves a saved file that nobody holds.
  auto store = PrefStore::Open(path, options);
  store->SetInt(key, value);
  // ASSERT_TRUE would not compile here, because it returns without a value.
  EXPECT_TRUE(store->Save()) << "the first save of \"" << path << "\" failed";
  return store;
}

// Another program's connection to the store's file, holding whatever lock its first statements take
// until it closes.
class OtherConnection {
 public:
  // Frees the lock even when a failed assertion leaves the test early.
  ~OtherConnection() { Close(); }
  // A failed ASSERT returns from this method only, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void Open(const std::string& path, const char* lockingSql) {
    ASSERT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_, lockingSql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // May be called twice: the null check makes the destructor's call do nothing after an explicit
  // one. The result of ROLLBACK is ignored, since there may be no transaction to end.
  void Close() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST(PrefStoreFile, TextsWrittenByOneProcessReadBackInAnother) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  ASSERT_EQ(RunChild("write", path), 0);
  {
    auto store = PrefStore::Open(path);
    for (const auto& c : prefs_test::HardTexts()) {
      // The default "?" keeps a lost key from passing for a stored empty text.
      const std::u16string got = store->GetString(c.key, u"?");
      EXPECT_EQ(got.size(), c.text.size()) << c.key;
      EXPECT_TRUE(got == c.text) << c.key;
    }
    EXPECT_EQ(store->GetInt("int"), -123456789);
    // -0.0f == 0.0f holds, so only the sign bit tells them apart. The default 1.0f has that bit
    // clear, so a missing key fails too.
    EXPECT_TRUE(std::signbit(store->GetFloat("float", 1.0f)));
  }

  // And the other way round: this process writes, a fresh one checks.
  TempDir dir2;
  const std::string path2 = dir2.File("prefs.db");
  {
    auto store = PrefStore::Open(path2);
    for (const auto& c : prefs_test::HardTexts()) store->SetString(c.key, c.text);
    store->SetInt("int", -123456789);
    store->SetFloat("float", -0.0f);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(RunChild("check", path2), 0);
}

// The keys read after each kill must all belong to the same save. With counter 7, for example, the
// copy must be 7, "half" 3.5 and the blob CounterBlob(7); a mixture would mean that a save was
// only partly applied.
TEST(PrefStoreFile, KillDuringSavesLeavesOneWholeSavedState) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const unsigned seed = test_support::TestSeed();
  // The seed determines the delays, so a failure message carries what is needed to try the same
  // sequence again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // Both ends are included: a kill may come at once, before a first save, or up to 80 ms into the
  // run.
  std::uniform_int_distribution<int> delayMs(0, 80);
  int32_t last = 0;
  constexpr int kRounds = 12;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t pid = StartChild("hammer", path);
    ASSERT_GT(pid, 0);
    // The last round runs long enough for several saves whatever the machine.
    const int ms = round == kRounds - 1 ? 600 : delayMs(rng);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    // kill() also succeeds on a child that has ended but was not yet waited for, so only this -1
    // shows that the signal stopped it. Waiting also makes sure the process and its file locks are
    // gone before the store is opened.
    ASSERT_EQ(Wait(pid), -1) << "the writer stopped on its own";

    LogCapture cap;
    auto store = PrefStore::Open(path);
    // The streamed text is evaluated only on failure, when there is at least one line for front()
    // to return.
    ASSERT_EQ(cap.Count(LogLevel::Error), 0) << cap.Lines().front().text;
    ASSERT_FALSE(store->InMemory());
    const int32_t counter = store->GetInt("counter");
    // Equal is allowed, since a round can be killed before it completes a save of its own. A
    // smaller value would mean that an earlier save was lost.
    EXPECT_GE(counter, last);
    EXPECT_EQ(store->GetInt("counter copy"), counter);
    // Zero is the default for a missing key, so it stands for "nothing saved yet", and then no
    // other key may be there either.
    if (counter == 0) {
      EXPECT_TRUE(store->Keys().empty());
    } else {
      EXPECT_EQ(store->Keys().size(), 4u);
      EXPECT_EQ(store->GetFloat("half"), static_cast<float>(counter) / 2);
      EXPECT_TRUE(store->GetString("blob") == prefs_test::CounterBlob(counter));
    }
    last = counter;
  }
  // Without this the test could pass with every round killed too early to check anything.
  EXPECT_GT(last, 0) << "no save completed";
  EXPECT_TRUE(CorruptCopies(dir).empty());
}

// Builds the whole expected message. The target is taken from the folder listing, because the rest
// of the copy's name is not known beforehand.
std::string MovedLine(const std::string& path, const std::string& reason, const std::string& target) {
  return "[Prefs] Preference store \"" + path + "\" is unusable (" + reason + "); moved it to \"" + target +
         "\" and started a fresh store.";
}

TEST(PrefStoreFile, GarbageFilesAreMovedAsideAndAFreshStoreStarts) {
  // A fixed seed gives the same noise in every run.
  std::mt19937 rng(7);
  std::string noise(20000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  // The header case passes its length, 16, because a string built from the bare literal would stop
  // at the zero byte and hold only 15 characters.
  const std::pair<const char*, std::string> cases[] = {
      {"noise", noise},
      {"short text", "hello"},
      {"header only", std::string("SQLite format 3\0", 16)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    WriteFile(path, bytes);
    WriteFile(path + "-wal", "stale journal");
    {
      LogCapture cap;
      auto store = PrefStore::Open(path);
      EXPECT_FALSE(store->InMemory());
      const auto copies = CorruptCopies(dir);
      ASSERT_GE(copies.size(), 1u);  // the file, and its journal unless SQLite already dropped it
      const std::string& moved = copies[0];
      // rfind with position 0 can match only at the start, so this is a "begins with" test.
      EXPECT_EQ(moved.rfind(path + ".corrupt-", 0), 0u);
      EXPECT_TRUE(test_support::FileBytes(moved) == bytes);
      EXPECT_NE(test_support::FileBytes(path + "-wal"),
                "stale journal");  // never left to be replayed into the fresh store
      EXPECT_TRUE(cap.Contains(MovedLine(path, "file is not a database", moved))) << cap.Lines().at(0).text;
      // Moving the file and its journal counts as one event with one message.
      EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    }
    ExpectFreshStoreWorks(path);
  }
}

TEST(PrefStoreFile, TruncatedDatabaseIsMovedAside) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    auto store = PrefStore::Open(path);
    // 400 texts of 300 units make 240,000 bytes as UTF-16, spread over many pages. Cutting the
    // file to a third keeps the header and loses pages the database needs.
    for (int i = 0; i < 400; ++i) store->SetString("key " + std::to_string(i), std::u16string(300, u'x'));
    ASSERT_TRUE(store->Save());
  }
  // With a journal still there, part of the data could live outside the main file and the cut
  // would not be the only thing tested.
  ASSERT_FALSE(fs::exists(path + "-wal"));  // folded back on close
  const auto size = fs::file_size(path);
  ASSERT_GT(size, 20000u);
  fs::resize_file(path, size / 3);

  LogCapture cap;
  auto store = PrefStore::Open(path);
  const auto copies = CorruptCopies(dir);
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(cap.Count(LogLevel::Error), 1);
  const std::string line = cap.Lines().at(0).text;
  // Only the text around the reason is compared, so the test does not depend on which error SQLite
  // reports for the cut file.
  const std::string head = "[Prefs] Preference store \"" + path + "\" is unusable (";
  const std::string tail = "); moved it to \"" + copies[0] + "\" and started a fresh store.";
  EXPECT_EQ(line.rfind(head, 0), 0u) << line;
  // The size is checked first because the unsigned subtraction would wrap for a shorter line and
  // compare() would throw.
  EXPECT_TRUE(line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) << line;
  EXPECT_TRUE(store->Keys().empty());
  store.reset();
  ExpectFreshStoreWorks(path);
}

// Works through a connection of its own, closed before returning. sqlite3_open creates a missing
// file, which is how a database without a prefs table comes about.
void ExecSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // EXPECT instead of ASSERT, so that after a failure the message is still freed and the
  // connection closed. sqlite3_free accepts null.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(PrefStoreFile, AnotherProgramsDatabaseIsMovedAsideUntouched) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  ExecSql(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
  // Read before the store first sees the file, so the later comparison also shows that nothing was
  // written to it before it was moved.
  const std::string before = test_support::FileBytes(path);
  {
    LogCapture cap;
    auto store = PrefStore::Open(path);
    const auto copies = CorruptCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(test_support::FileBytes(copies[0]) == before);  // not printed: binary
    EXPECT_TRUE(cap.Contains(MovedLine(path, "not a preference store", copies[0])));
  }
  ExpectFreshStoreWorks(path);
}

TEST(PrefStoreFile, OddRowsAreSkippedAndTheRestKept) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  SavedStore(path, "good", 1);
  // Each row breaks one rule: 5000000000 is above 2147483647, x'414243' is three bytes where
  // UTF-16 needs pairs, and 1e300 is far beyond the largest float, about 3.4e38.
  ExecSql(path,
          "INSERT INTO prefs VALUES('word as int', 'int', 'abc');"
          "INSERT INTO prefs VALUES('too big', 'int', 5000000000);"
          "INSERT INTO prefs VALUES('odd text', 'text', x'414243');"
          "INSERT INTO prefs VALUES('huge float', 'float', 1e300);"
          "INSERT INTO prefs VALUES('what', 'bool', 1);");
  LogCapture cap;
  auto store = PrefStore::Open(path);
  EXPECT_EQ(store->Keys(), (std::vector<PrefEntry>{{"good", PrefKind::Int}}));
  EXPECT_TRUE(cap.Contains("[Prefs] Ignoring stored key \"word as int\": integer kind without an integer value."));
  EXPECT_TRUE(cap.Contains("[Prefs] Ignoring stored key \"too big\": integer out of 32-bit range."));
  EXPECT_TRUE(cap.Contains("[Prefs] Ignoring stored key \"odd text\": odd number of UTF-16 bytes."));
  EXPECT_TRUE(cap.Contains("[Prefs] Ignoring stored key \"huge float\": float out of 32-bit range."));
  EXPECT_TRUE(cap.Contains("[Prefs] Ignoring stored key \"what\": unknown kind \"bool\"."));
  // Five odd rows, five messages: the good row causes none.
  EXPECT_EQ(cap.Count(LogLevel::Error), 5);
  EXPECT_TRUE(CorruptCopies(dir).empty());
  // Setting such a key again replaces the odd row.
  store->SetInt("too big", 2);
  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(PrefStore::Open(path)->GetInt("too big"), 2);
}

TEST(PrefStoreFile, FailedSaveKeepsChangesForTheNextSave) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  auto store = SavedStore(path, "a", 1, kShortBusyWait);
  OtherConnection other;
  ASSERT_NO_FATAL_FAILURE(other.Open(path, "BEGIN IMMEDIATE"));  // holds the write lock
  // The order matters: "a" is changed, everything is wiped, then "b" is set. The failed save must
  // keep the wipe as well as the new key, or the "a" already in the file would show up again in
  // the final Keys().
  store->SetInt("a", 2);
  store->DeleteAll();
  store->SetInt("b", 3);
  {
    LogCapture cap;
    EXPECT_FALSE(store->Save());  // after the store's busy wait
    EXPECT_TRUE(cap.Contains("[Prefs] Could not save preference store \"" + path +
                             "\" (database is locked); the changes stay unsaved."));
  }
  EXPECT_TRUE(store->HasUnsavedChanges());
  other.Close();

  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(PrefStore::Open(path)->Keys(), (std::vector<PrefEntry>{{"b", PrefKind::Int}}));
}

TEST(PrefStoreFile, LockedFileIsLeftInPlaceAndTheStoreRunsInMemory) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  SavedStore(path, "a", 1);
  OtherConnection other;
  // In WAL mode BEGIN EXCLUSIVE alone still lets others read, so exclusive locking mode is set
  // first to shut readers out too. The UPDATE writes each kind back unchanged, leaving the data as
  // it was.
  ASSERT_NO_FATAL_FAILURE(
      other.Open(path, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET kind = kind;"));
  {
    LogCapture cap;
    auto store = PrefStore::Open(path, kShortBusyWait);
    EXPECT_TRUE(store->InMemory());
    EXPECT_TRUE(cap.Contains("[Prefs] Could not open preference store \"" + path +
                             "\" (database is locked); running in memory, nothing will be saved."));
    // A lock says nothing about the file's condition, so it must not be treated as damage. The
    // value is still there once the other connection closes.
    EXPECT_TRUE(CorruptCopies(dir).empty());
  }
  other.Close();
  EXPECT_EQ(PrefStore::Open(path)->GetInt("a"), 1);
}

TEST(PrefStoreFile, UnusableFolderRunsInMemoryAndSaySo) {
  TempDir dir;
  WriteFile(dir.File("a file"), "x");
  // The path runs through a regular file, so neither the folder nor the database can be created,
  // whatever the user's rights.
  const std::string path = dir.File("a file") + "/prefs.db";
  LogCapture cap;
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->InMemory());
  EXPECT_TRUE(cap.Contains("[Prefs] Could not create preference store \"" + path +
                           "\" (unable to open database file); running in memory, nothing will be saved."));
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  // A store that fell back to memory reports a failed save, as the caller had asked for a file.
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(cap.Contains("[Prefs] Preference store \"" + path + "\" is in memory only; nothing was saved."));
  EXPECT_EQ(test_support::FileBytes(dir.File("a file")), "x");
}

}  // namespace
}  // namespace engine
