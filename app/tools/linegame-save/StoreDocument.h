#pragma once
// The export file of the preference store (format in README.md): every entry with its kind, texts
// as their exact 16-bit code units, so that export followed by import changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace linegame::save {

struct StoreEntry {
  std::string key;
  engine::PrefKind kind = engine::PrefKind::Int;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::u16string text;
};

class StoreDocument {
 public:
  static StoreDocument FromStore(const engine::PrefStore& store);
  // The document, or a text "label: place: problem" saying why it is refused.
  static std::variant<StoreDocument, std::string> Parse(std::string_view json, std::string_view label);

  std::string ToJson() const;
  // Makes the store hold exactly these entries (not saved).
  void ReplaceContentsOf(engine::PrefStore& store) const;

  std::vector<StoreEntry> entries;
};

}  // namespace linegame::save
