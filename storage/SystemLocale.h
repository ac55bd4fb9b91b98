#pragma once
// The operating system's language, as far as the game cares: read from the locale environment
// (LC_ALL, LC_MESSAGES, LANG: the first that is set and not empty).
#include <string>
#include <string_view>

namespace Veltor::NewUI {

enum class SystemLanguage {
  English,
  ChineseSimplified,
  ChineseTraditional,
  Chinese,  // no script or region that tells which
  Vietnamese,
  Indonesian,
  Ukrainian,
  Other,
};

class SystemLocale {
 public:
  SystemLocale() = delete;

  // The locale name the environment gives ("zh_TW.UTF-8"); empty when none is set.
  static std::string CurrentName();
  static SystemLanguage Current();
  // "ll[_TT][.codeset][@modifier]"; "C", "POSIX" and an empty name are English.
  static SystemLanguage FromLocaleName(std::string_view name);
};

}  // namespace Veltor::NewUI
