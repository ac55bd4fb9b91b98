// A sound store is never moved aside: only what SQLite reports as damaged is.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../support/FileBytes.h"
#include "../../support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

// SaveProgress writes a small sound store, then a test takes away the right or the room to write,
// changes the table layout or puts something else at the path. What follows must leave the data
// where it is: values are read if they can be, saves are refused with a reason, and no ".corrupt-"
// copy appears. Checks that need another user or a resource limit run in a forked child through
// InChild, so they report problems as strings, empty meaning success, instead of using test
// assertions. The last test starts separate programs that create the same store at the same time.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Runs `body` in a forked process (for limits and identities the test process must not take on);
// returns what it reported, empty when all was well.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  // The child works on a copy of the test's memory, so `body` can use whatever it captured, but
  // only what goes through the pipe comes back. A failed EXPECT in there would be lost.
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string problem = body();
    const ssize_t written = write(fds[1], problem.data(), problem.size());
    // _exit skips the exit handlers and buffered output copied from the test process. A short
    // write gives code 1, so a cut report is noticed.
    _exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
  }
  // While the parent holds a write end, read() never reports the end of the data and the loop
  // below would hang.
  close(fds[1]);
  std::string problem;
  char buffer[512];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) problem.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after the pipe is drained: a report larger than the pipe's buffer would block
  // the child, and waiting first would then block both.
  waitpid(pid, &status, 0);
  // A child that crashes before reporting leaves an empty string, which would pass for success
  // without this note.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problem += " (child did not finish)";
  return problem;
}

bool NoCopiesAside(const TempDir& dir) {
  for (const auto& e : fs::directory_iterator(dir.Path()))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) return false;
  return true;
}

// The store closes on return, so callers get a finished file. CheckReadOnlyOpen looks for these
// same two values; change them together.
void SaveProgress(const std::string& path) {
  auto store = PrefStore::Open(path);
  store->SetInt("progress", 87);
  store->SetStringUtf8("name", "Ada");
  ASSERT_TRUE(store->Save());
}

// What a store that could be read but not written must show: the values, a refused save, no copy aside.
std::string CheckReadOnlyOpen(const std::string& path, const TempDir& dir, const std::string& reason) {
  // Stops at the first problem and returns it as text, so it can run inside InChild as well as
  // directly in a test.
  LogCapture cap;
  auto store = PrefStore::Open(path);
  if (store->InMemory()) return "the store runs in memory";
  if (store->GetInt("progress") != 87 || store->GetStringUtf8("name") != "Ada") return "the values were not read";
  if (!NoCopiesAside(dir)) return "the file was moved aside";
  const std::string opened = "[Prefs] Preference store \"" + path + "\" cannot be written (" + reason +
                             "); its values are read, changes will not be saved.";
  if (!cap.Contains(opened)) return "missing: " + opened;
  // Changing a value in memory is still allowed; it is the save that must be refused, with a
  // message of its own besides the one from opening.
  store->SetInt("progress", 90);
  if (store->Save()) return "a save was reported done";
  if (!cap.Contains("[Prefs] Preference store \"" + path + "\" cannot be written (" + reason + "); nothing was saved."))
    return "no message for the refused save";
  return "";
}

TEST(PrefStoreKeepsData, ReadOnlyFileIsReadAndLeftInPlace) {
  // Root writes any file, so the store is opened as an unprivileged user.
  struct Case {
    const char* name;
    mode_t folderMode;  // a read-only folder also refuses the journal's side files
  };
  const Case cases[] = {{"writable folder", 0777}, {"read-only folder", 0555}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    SaveProgress(path);
    // Taken before the rights are removed, as the reference for the comparison after the child has
    // run.
    const std::string before = test_support::FileBytes(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.Path().c_str(), c.folderMode), 0);
    EXPECT_EQ(InChild([&] {
                // The group goes first, since after setuid the process may no longer change it.
                // Giving up root cannot be undone, hence the child. When the tests run as an
                // ordinary user, nothing needs to change.
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return std::string("no setuid");
                return CheckReadOnlyOpen(path, dir, "file is read-only");
              }),
              "");
    // Entries of a folder without write permission cannot be removed by an ordinary user, so the
    // rights are given back before the folder is cleaned up.
    chmod(dir.Path().c_str(), 0700);
    EXPECT_TRUE(test_support::FileBytes(path) == before);
  }
}

TEST(PrefStoreKeepsData, FullDiskReadsWhatIsThere) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  SaveProgress(path);
  EXPECT_EQ(InChild([&] {
              // No file may grow: the disk is full.
              signal(SIGXFSZ, SIG_IGN);
              const rlimit none{0, 0};
              // With a limit of 0 bytes, writes to regular files fail. Since SIGXFSZ is ignored
              // they fail with an error instead of ending the process. Pipes are not limited, so
              // the report still gets through.
              if (setrlimit(RLIMIT_FSIZE, &none) != 0) return std::string("no limit");
              LogCapture cap;
              auto store = PrefStore::Open(path);
              if (store->InMemory()) return std::string("the store runs in memory");
              if (store->GetInt("progress") != 87) return std::string("the progress was not read");
              if (!NoCopiesAside(dir)) return std::string("the file was moved aside");
              if (store->ReadOnlyReason().empty()) return std::string("saves are not known to be refused");
              return std::string();
            }),
            "");
  // Read again in the test process, which has no such limit, to show that the attempt did no harm
  // to the file.
  EXPECT_EQ(PrefStore::Open(path)->GetInt("progress"), 87);
}

void ExecSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  // sqlite3_exec runs the statements in turn and stops at the first one that fails.
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

TEST(PrefStoreKeepsData, UnexpectedTableLayoutIsNamedAtOpen) {
  struct Case {
    const char* name;
    const char* sql;
    const char* reason;
  };
  // The table is rebuilt under another name and renamed, with its rows copied, so the values stay
  // readable. The extra column is NOT NULL without a default, so an insert that knows only key,
  // kind and value would fail.
  const Case cases[] = {
      {"a column more",
       "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value, owner TEXT NOT NULL) WITHOUT ROWID;"
       "INSERT INTO t SELECT key, kind, value, 'me' FROM prefs; DROP TABLE prefs; ALTER TABLE t RENAME TO prefs;",
       "table \"prefs\" has an unexpected column \"owner\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    SaveProgress(path);
    ExecSql(path, c.sql);
    EXPECT_EQ(CheckReadOnlyOpen(path, dir, c.reason), "");
  }
}

TEST(PrefStoreKeepsData, FolderAtThePathIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  fs::create_directories(path);
  std::ofstream(path + "/inside") << "x";
  LogCapture cap;
  auto store = PrefStore::Open(path);
  EXPECT_TRUE(store->InMemory());
  EXPECT_TRUE(cap.Contains("[Prefs] Could not open preference store \"" + path +
                           "\" (it is a folder); running in memory, nothing will be saved."));
  EXPECT_EQ(test_support::FileBytes(path + "/inside"), "x");
  EXPECT_TRUE(NoCopiesAside(dir));
}

TEST(PrefStoreKeepsData, OpenReadOnlyChangesNothing) {
  TempDir dir;
  const std::string sound = dir.File("prefs.db");
  SaveProgress(sound);
  const std::string damaged = dir.File("damaged.db");
  // The literal is streamed without its final zero, so the sixteenth byte is 'z' and the header
  // does not match SQLite's.
  std::ofstream(damaged, std::ios::binary) << "SQLite format 3" << std::string(200, 'z');
  const std::string damagedBefore = test_support::FileBytes(damaged);
  const std::string soundBefore = test_support::FileBytes(sound);

  std::string error;
  auto store = PrefStore::OpenReadOnly(sound, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->GetInt("progress"), 87);
  store->SetInt("progress", 1);
  EXPECT_FALSE(store->Save());
  // Closed before the comparison, so that anything written while closing would show as well.
  store.reset();
  EXPECT_TRUE(test_support::FileBytes(sound) == soundBefore);

  // Three refusals, each with its exact reason: contents that are no database, no file, and a
  // folder.
  const std::pair<std::string, std::string> refused[] = {
      {damaged, "file is not a database"},
      {dir.File("absent.db"), "no such file"},
      {dir.Path().string(), "it is a folder"},
  };
  for (const auto& [path, reason] : refused) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(PrefStore::OpenReadOnly(path, error));
    EXPECT_EQ(error, reason);
  }
  EXPECT_TRUE(test_support::FileBytes(damaged) == damagedBefore);
  // Opening a missing path for reading must not create it, as an ordinary SQLite open would.
  EXPECT_FALSE(fs::exists(dir.File("absent.db")));
  EXPECT_TRUE(NoCopiesAside(dir));
}

// Exit code of the preference test child run with `mode` on `path`, or -1.
pid_t StartChild(const char* mode, const std::string& path) {
  std::string exe = PREFS_TEST_CHILD;
  std::vector<char*> argv = {exe.data(), const_cast<char*>(mode), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  // Gives back the process id at once, without waiting, so that two children can run side by side.
  return posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  // A failed start arrives here as -1 and must not reach waitpid, where -1 means "any child" and
  // could collect the wrong one.
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrefStoreKeepsData, TwoProcessesCreatingTheStoreAtOnceBothKeepIt) {
  // Whether the two processes really collide is a matter of timing, so the race is tried many
  // times.
  for (int pair = 0; pair < 25; ++pair) {
    SCOPED_TRACE(pair);
    TempDir dir;
    // The "data" folder does not exist yet, so the two processes compete to create it as well as
    // the file.
    const std::string path = dir.File("data/prefs.db");
    const pid_t first = StartChild("write", path);
    const pid_t second = StartChild("write", path);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_EQ(Wait(second), 0);
    EXPECT_TRUE(fs::directory_iterator(dir.File("data")) != fs::directory_iterator());
    for (const auto& e : fs::directory_iterator(dir.File("data")))
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    EXPECT_EQ(Wait(StartChild("check", path)), 0);
    // One failing pair tells enough; the rest would only repeat it.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace engine
