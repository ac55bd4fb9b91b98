/*
 * Keeps pages and tab buttons as two parallel lists and exposes SetPage to scene wiring by
 * reflection, while code may also call SetCurrentPageIndex, which does the same.
 */
#pragma once
// A tab bar: one page per tab, exactly one shown.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "ui/menu/BannerButton.h"

namespace Veltor::NewUI {

class ButtonBannerController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> pages;
  // Matched to pages by index. It may be shorter or hold empty refs; the page still switches
  // without its button.
  std::vector<engine::Ref<BannerButton>> buttons;

  void SetPage(std::int32_t index);
  void SetCurrentPageIndex(std::int32_t value) { SetPage(value); }

  static void Reflect(engine::TypeBuilder<ButtonBannerController>& t) {
    t.Field("pages", &ButtonBannerController::pages)
        .Field("buttons", &ButtonBannerController::buttons)
        .Method("SetPage", &ButtonBannerController::SetPage);
  }
};

}  // namespace Veltor::NewUI
