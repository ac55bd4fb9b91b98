/*
 * Maps a typed key to the stored kind and stored name of its value, then reads, writes or
 * initialises it through the preference store. The type is resolved at compile time, and booleans
 * take the route of GetBool and SetBool with their prefix. ReadOrInitialize builds on the other
 * two and writes only when the stored value is missing or of another kind.
 */
#pragma once
// Template members of FunctionHelper's preference group; included by storage/FunctionHelper.h.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {
namespace prefs_detail {

// A bool maps to Int because SetBool stores it as 1 or 0. Other types stop the build here.
template <class T>
constexpr engine::PrefKind StoredKind() {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool>,
                "integer, float and boolean keys only");
  return std::is_same_v<T, float> ? engine::PrefKind::Float : engine::PrefKind::Int;
}

// Must give the same name that GetBool and SetBool build, or the kind checks would look at a
// different entry than the one read.
template <class T>
std::string StoredKey(const PrefKey<T>& key) {
  if constexpr (std::is_same_v<T, bool>) {
    return std::string(FunctionHelper::GameBoolPrefix) + std::string(key.name);
  } else {
    return std::string(key.name);
  }
}

}  // namespace prefs_detail

template <class T>
T FunctionHelper::GetPreference(const PrefKey<T>& key) {
  constexpr engine::PrefKind kind = prefs_detail::StoredKind<T>();
  if constexpr (std::is_same_v<T, bool>) {
    // GetBool falls back to false, so a missing key whose default is true would read wrongly
    // without this check. An absent kind also compares unequal.
    if (engine::Prefs::KindOf(prefs_detail::StoredKey(key)) != kind) return key.defaultValue;
    return GetBool(key.name);
  } else if constexpr (std::is_same_v<T, float>) {
    return engine::Prefs::GetFloat(key.name, key.defaultValue);
  } else {
    return engine::Prefs::GetInt(key.name, key.defaultValue);
  }
}

template <class T>
void FunctionHelper::SetPreference(const PrefKey<T>& key, T value) {
  // Called just for its static_assert, which rejects unsupported types.
  static_cast<void>(prefs_detail::StoredKind<T>());
  if constexpr (std::is_same_v<T, bool>) {
    SetBool(key.name, value);
  } else if constexpr (std::is_same_v<T, float>) {
    engine::Prefs::SetFloat(key.name, value);
  } else {
    engine::Prefs::SetInt(key.name, value);
  }
}

template <class T>
T FunctionHelper::ReadOrInitialize(const PrefKey<T>& key, std::string_view missingMessage) {
  return ReadOrInitialize(key, key.defaultValue, missingMessage);
}

template <class T>
T FunctionHelper::ReadOrInitialize(const PrefKey<T>& key, T initialValue, std::string_view missingMessage) {
  const std::string stored = prefs_detail::StoredKey(key);
  const auto kind = engine::Prefs::KindOf(stored);
  // A missing key gives no kind and fails this test, so an existing value of the right kind is
  // never overwritten.
  if (kind == prefs_detail::StoredKind<T>()) return GetPreference(key);
  if (kind) {
    engine::Log::WarningF("Preference \"{0}\" holds another kind of value; it is reset to {1}.", stored, initialValue);
  } else {
    engine::Log::Info(missingMessage);
  }
  SetPreference(key, initialValue);
  return initialValue;
}

}  // namespace Veltor::NewUI
