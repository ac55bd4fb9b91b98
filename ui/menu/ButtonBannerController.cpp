/*
 * Switches pages and tab icons together: SetPage(1) activates pages[1] alone, and an index outside
 * the list leaves no page active.
 */
#include "ui/menu/ButtonBannerController.h"

namespace Veltor::NewUI {

void ButtonBannerController::SetPage(std::int32_t index) {
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const bool selected = static_cast<std::int32_t>(p) == index;
    if (pages[p]) pages[p]->SetActive(selected);
    if (p < buttons.size() && buttons[p]) buttons[p]->SetButtonIcon(!selected);
  }
}

}  // namespace Veltor::NewUI
