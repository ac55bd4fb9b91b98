/*
 * Owns the one preference store of the process in a function-local static and opens it on first
 * use when nothing opened it before. Opening also takes a lock on a neighbouring file, which only
 * detects a second game and never blocks the store's use. Closing saves, destroys the store, then
 * releases the lock.
 */
#include "engine/prefs/Prefs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<PrefStore>& Current() {
  static std::unique_ptr<PrefStore> store;
  return store;
}

// Held while the store is open, so that a second game on the same data folder learns of the first.
int& InstanceLock() {
  static int fd = -1;
  return fd;
}

void ReleaseInstanceLock() {
  if (InstanceLock() >= 0) close(InstanceLock());
  InstanceLock() = -1;
}

// The lock is non-blocking: a refusal logs a warning and the game carries on.
void TakeInstanceLock(const std::string& path) {
  ReleaseInstanceLock();
  if (path.empty()) return;
  const std::string lockPath = path + ".lock";
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      static const Logger logger("Prefs");
      logger.Warning(fmt::format(
          "The game is already running with the preference store \"{}\"; both save to it, neither overwrites the "
          "other's records and counters.",
          path));
    }
  }
  // Kept even when the lock was refused, so that the next release closes the descriptor.
  InstanceLock() = fd;
}

// The store opens first because that creates the parent folders the lock file needs.
std::unique_ptr<PrefStore> OpenLocked(const std::string& path) {
  auto store = PrefStore::Open(path);
  TakeInstanceLock(path);
  return store;
}

// Unset and empty variables both give an empty string, so DefaultPath() skips either.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

void Prefs::Open(const std::string& path) {
  Close();
  Current() = OpenLocked(path);
}

void Prefs::Close() {
  auto& store = Current();
  if (!store) return;
  // Must precede the reset, since destroying a store drops its unsaved changes.
  store->Save();
  store.reset();
  ReleaseInstanceLock();
}

bool Prefs::IsOpen() {
  return Current() != nullptr;
}

PrefStore& Prefs::Store() {
  auto& store = Current();
  if (!store) store = OpenLocked(DefaultPath());
  return *store;
}

std::string Prefs::DefaultPath() {
  if (std::string dir = Env("LINEGAME_DATA_DIR"); !dir.empty()) return dir + "/prefs.db";
  // Relative values are to be ignored, by the base-directory rules.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/linegame/prefs.db";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.local/share/linegame/prefs.db";
  return {};
}

}  // namespace engine
