#pragma once
// The game's languages and font weights. Language values are stored in the preference store and are
// the option positions of the login page's drop-down, so they never change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor::NewUI {

enum class Language : std::int32_t {
  en_us = 0,
  zh_cn = 1,
  zh_tw = 2,
  vi_vn = 3,
  id_id = 4,
  uk_ua = 5,
  unspecified = 2147483647,
};

enum class FontStyle : std::int32_t { Thin = 0, Medium = 1, Bold = 2 };

inline constexpr Language kLanguages[] = {Language::en_us, Language::zh_cn, Language::zh_tw,
                                          Language::vi_vn, Language::id_id, Language::uk_ua};

// "en_us", ..., "unspecified"; a value outside the enumeration gives its number in decimal, as an
// enumeration's name does for an unnamed value.
std::string LanguageName(Language language);
// The language with that name ("zh_tw"); none for "unspecified" and anything else.
std::optional<Language> LanguageFromName(std::string_view name);

}  // namespace Veltor::NewUI
