/*
 * Finds the player's language from the locale environment variables. CurrentName picks the name,
 * and FromLocaleName strips codeset and modifier, splits language from region and compares both in
 * lower case.
 */
#include "storage/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Veltor::NewUI {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::string SystemLocale::CurrentName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

SystemLanguage SystemLocale::Current() {
  return FromLocaleName(CurrentName());
}

SystemLanguage SystemLocale::FromLocaleName(std::string_view name) {
  // For "zh_TW.UTF-8" the base is "zh_TW", giving language "zh" and region "tw", so
  // ChineseTraditional. A plain "zh" has an empty region and ends as Chinese.
  const std::string_view base = name.substr(0, name.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return SystemLanguage::English;
  const size_t split = base.find_first_of("_-");
  const std::string language = Lower(base.substr(0, split));
  const std::string region = split == std::string_view::npos ? std::string() : Lower(base.substr(split + 1));
  if (language == "en") return SystemLanguage::English;
  if (language == "vi") return SystemLanguage::Vietnamese;
  // "in" is the former ISO 639 code for Indonesian.
  if (language == "id" || language == "in") return SystemLanguage::Indonesian;
  if (language == "uk") return SystemLanguage::Ukrainian;
  if (language == "zh") {
    if (region == "cn" || region == "sg" || region == "hans") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  return SystemLanguage::Other;
}

}  // namespace Veltor::NewUI
