#pragma once
// The process-wide preference store for game code. Opened explicitly with Open(path) or, on first
// use, at DefaultPath(). Nothing is saved unless Save() or Close() is called: the game saves where
// its data must not wait, and the program closes the store at every normal exit. Main thread only,
// like the store itself.
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine {

class Prefs {
 public:
  // Closes (and saves) a store already open, then opens `path`.
  static void Open(const std::string& path);
  // Saves and closes; the next use opens the default store again.
  static void Close();
  static bool IsOpen();
  // The open store, opening the default one if needed.
  static PrefStore& Store();

  // "$LINEGAME_DATA_DIR/prefs.db", else "$XDG_DATA_HOME/linegame/prefs.db" (an absolute
  // XDG_DATA_HOME only), else "$HOME/.local/share/linegame/prefs.db"; empty when none is known.
  static std::string DefaultPath();

  static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
  static int32_t GetInt(std::string_view key, int32_t def = 0) { return Store().GetInt(key, def); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static float GetFloat(std::string_view key, float def = 0.0f) { return Store().GetFloat(key, def); }
  static void SetString(std::string_view key, std::u16string value) { Store().SetString(key, std::move(value)); }
  static std::u16string GetString(std::string_view key, const std::u16string& def = u"") {
    return Store().GetString(key, def);
  }
  static void SetStringUtf8(std::string_view key, std::string_view value) { Store().SetStringUtf8(key, value); }
  static std::string GetStringUtf8(std::string_view key, std::string_view def = "") {
    return Store().GetStringUtf8(key, def);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static std::optional<PrefKind> KindOf(std::string_view key) { return Store().KindOf(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static std::vector<PrefEntry> Keys() { return Store().Keys(); }
  static bool Save() { return Store().Save(); }
};

}  // namespace engine
