#pragma once
// Template members of FunctionHelper's preference group; included by storage/FunctionHelper.h.
#include <cstdint>
#include <type_traits>

#include "engine/prefs/Prefs.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

template <class T>
T FunctionHelper::GetPreference(const PrefKey<T>& key) {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>, "integer and float keys only");
  if constexpr (std::is_same_v<T, float>) {
    return engine::Prefs::GetFloat(key.name, key.defaultValue);
  } else {
    return engine::Prefs::GetInt(key.name, key.defaultValue);
  }
}

template <class T>
void FunctionHelper::SetPreference(const PrefKey<T>& key, T value) {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>, "integer and float keys only");
  if constexpr (std::is_same_v<T, float>) {
    engine::Prefs::SetFloat(key.name, value);
  } else {
    engine::Prefs::SetInt(key.name, value);
  }
}

}  // namespace Veltor::NewUI
