#pragma once
// A link button: opens one address in the system's browser, or one per language. Only http and
// https addresses are opened, and never through a shell.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class GoToWebsite : public engine::Behaviour {
 public:
  std::string website1;
  std::string website2;

  // How an address reaches the browser; the app installs the platform's. Returns success.
  using Opener = std::function<bool(const std::string& url)>;
  static void SetOpener(Opener opener);

  void OpenWebsite(bool same);
  static void OpenWebsite(bool same, const std::string& web1, const std::string& web2);
  // The address for the current language.
  static const std::string& Choose(bool same, const std::string& web1, const std::string& web2);
  // An http or https address without spaces or control characters.
  static bool IsOpenable(std::string_view url);
  // Opens it when openable (logged either way); returns whether it was handed to the browser.
  static bool Open(const std::string& url);

  static void Reflect(engine::TypeBuilder<GoToWebsite>& t) {
    t.Field("website1", &GoToWebsite::website1)
        .Field("website2", &GoToWebsite::website2)
        .Method("OpenWebsite", static_cast<void (GoToWebsite::*)(bool)>(&GoToWebsite::OpenWebsite));
  }

 private:
  static Opener& CurrentOpener();
};

}  // namespace Veltor::NewUI
