#pragma once
// The data asset holding the six dictionary texts, and the parsed dictionary of the language loaded
// last. Read from a ".dictionary.json" document naming one text resource per language:
//   {"en_us": "Dictionary/en_us", "zh_cn": "Dictionary/zh_cn", ...}
// Dictionary texts are UTF-8 lines of key=value; see assets/Dictionary/README.md.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "storage/Language.h"

namespace Veltor::NewUI {

class GameDictionary final : public engine::Asset {
 public:
  // What one parse of a dictionary text gave.
  struct ParseResult {
    std::unordered_map<std::string, std::string> pairs;
    int skipped = 0;  // blank lines, comments and unreadable lines
    int added = 0;
  };

  std::shared_ptr<engine::TextAsset> en_us, zh_cn, zh_tw, vi_vn, id_id, uk_ua;

  // Key/value pairs of the language loaded last; replaced by a new map at every load.
  inline static std::unordered_map<std::string, std::string> GameLanguageDictionary;

  // Makes the type loadable as a resource; idempotent.
  static void Install();

  // Parses the language's text (English for any value without a file of its own) into
  // GameLanguageDictionary and logs the counts.
  void Load(Language language);
  // The value, or "null" when the key is absent.
  static std::string GetValue(std::string_view key);

  // Parses one dictionary text. A line without "=" or a repeated key is skipped and counted, with a
  // warning naming `label` and the line number; the first value of a key stays.
  static ParseResult Parse(std::string_view text, std::string_view label);

  // Reads the document naming the six texts; none (after an error naming the file and the place)
  // when it is not a JSON object of exactly those six names with resource paths that load.
  static std::shared_ptr<GameDictionary> FromDocument(std::string_view text, std::string_view label);

 private:
  const std::shared_ptr<engine::TextAsset>& FileOf(Language language) const;
};

}  // namespace Veltor::NewUI
