/*
 * Converts language values to their short names and back, with the spellings held in one place,
 * LanguageName.
 */
#include "storage/Language.h"

#include <string>

namespace Veltor::NewUI {

// The switch has no default label, so a compiler can warn when a new enumerator is left without a
// name.
std::string LanguageName(Language language) {
  switch (language) {
    case Language::en_us:
      return "en_us";
    case Language::zh_cn:
      return "zh_cn";
    case Language::zh_tw:
      return "zh_tw";
    case Language::vi_vn:
      return "vi_vn";
    case Language::id_id:
      return "id_id";
    case Language::uk_ua:
      return "uk_ua";
    case Language::unspecified:
      return "unspecified";
  }
  return std::to_string(static_cast<std::int32_t>(language));
}

std::optional<Language> LanguageFromName(std::string_view name) {
  for (Language l : kLanguages)
    if (LanguageName(l) == name) return l;
  return std::nullopt;
}

}  // namespace Veltor::NewUI
