/*
 * Opens web addresses through a replaceable opener function. OpenWebsite chooses between two
 * addresses, and Open checks the form of the chosen one, then calls the opener and logs the
 * outcome. Without an opener nothing is opened.
 */
#include "ui/menu/GoToWebsite.h"

#include <cctype>

#include "engine/core/Log.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {
namespace {

// Lowers the text but not the prefix, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

// A function-local static is created on first use, so SetOpener works even during static
// initialisation.
GoToWebsite::Opener& GoToWebsite::CurrentOpener() {
  static Opener opener;
  return opener;
}

void GoToWebsite::SetOpener(Opener opener) {
  CurrentOpener() = std::move(opener);
}

bool GoToWebsite::IsOpenable(std::string_view url) {
  std::size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest) return false;
  // Refuses spaces and ASCII control characters anywhere; bytes from 0x80 up pass.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool GoToWebsite::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    engine::Log::ErrorF("[GoToWebsite] not opened: \"{}\" is not an http or https address", url);
    return false;
  }
  Opener& opener = CurrentOpener();
  if (!opener) {
    engine::Log::WarningF("[GoToWebsite] no browser on this build; not opened: {}", url);
    return false;
  }
  if (!opener(url)) {
    engine::Log::ErrorF("[GoToWebsite] the browser could not be started for {}", url);
    return false;
  }
  engine::Log::InfoF("[GoToWebsite] opened {}", url);
  return true;
}

// Returns a reference to one of its arguments, so both strings must outlive the result.
const std::string& GoToWebsite::Choose(bool same, const std::string& web1, const std::string& web2) {
  if (same) return web1;
  return GameLanguageManager::CurrentLanguage() == Language::zh_cn ? web1 : web2;
}

void GoToWebsite::OpenWebsite(bool same) {
  OpenWebsite(same, website1, website2);
}

void GoToWebsite::OpenWebsite(bool same, const std::string& web1, const std::string& web2) {
  Open(Choose(same, web1, web2));
}

}  // namespace Veltor::NewUI
