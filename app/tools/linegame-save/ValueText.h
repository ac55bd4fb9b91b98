#pragma once
// How the tool shows stored values to a person.
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace linegame::save {

class ValueText {
 public:
  // A text in double quotes: well-formed characters as UTF-8, quotes and backslashes escaped,
  // control characters and unpaired surrogates as \uXXXX, so every code unit stays visible.
  static std::string Quote(std::u16string_view text);
  // "int", "float", "text", or "scrambled" for texts kept through the string scrambler.
  static std::string KindName(std::string_view key, engine::PrefKind kind);
  // The value under `key` (which exists); scrambled texts unscrambled, passwords in them hidden.
  static std::string Show(const engine::PrefStore& store, std::string_view key);
};

}  // namespace linegame::save
