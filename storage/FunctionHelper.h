#pragma once
// The game's shared static utilities. Members are grouped by the part of the game that owns them;
// this file holds the storage group (preference accessors and shared asset paths), defined in
// storage/PreferenceAccessors.h and storage/PreferenceAccessors.cpp.
#include <string_view>

#include "storage/LevelDataStorage.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class FunctionHelper {
 public:
  FunctionHelper() = delete;

  // --- Preferences ------------------------------------------------------------------------------
  // The value under the key; its declared default when the key is missing or holds another kind.
  template <class T>
  static T GetPreference(const PrefKey<T>& key);
  template <class T>
  static void SetPreference(const PrefKey<T>& key, T value);
  static bool HasPreference(std::string_view key);

  // --- Shared assets ----------------------------------------------------------------------------
  static constexpr std::string_view LevelStoragePath = "LevelData";
  // Reads the level catalogue on every call; a missing or refused catalogue (logged) has no levels.
  static LevelDataStorage LevelStorage();
};

}  // namespace Veltor::NewUI

#include "storage/PreferenceAccessors.h"
