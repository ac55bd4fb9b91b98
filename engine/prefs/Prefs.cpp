#include "engine/prefs/Prefs.h"

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

std::unique_ptr<PrefStore>& Current() {
  static std::unique_ptr<PrefStore> store;
  return store;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

void Prefs::Open(const std::string& path) {
  Close();
  Current() = PrefStore::Open(path);
}

void Prefs::Close() {
  auto& store = Current();
  if (!store) return;
  store->Save();
  store.reset();
}

bool Prefs::IsOpen() {
  return Current() != nullptr;
}

PrefStore& Prefs::Store() {
  auto& store = Current();
  if (!store) store = PrefStore::Open(DefaultPath());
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
