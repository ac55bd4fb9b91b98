/*
 * Passes a press on to the banner controller as a page index, and switches the button between its
 * pressable look and its locked one.
 */
#include "ui/menu/BannerButton.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "ui/menu/ButtonBannerController.h"

namespace Veltor::NewUI {

void BannerButton::Reflect(engine::TypeBuilder<BannerButton>& t) {
  t.Field("controller", &BannerButton::controller)
      .Field("pageIndex", &BannerButton::pageIndex)
      .Field("icon", &BannerButton::icon)
      .Field("background", &BannerButton::background)
      .Field("ring", &BannerButton::ring)
      .Method("SetInteractable", &BannerButton::SetInteractable)
      .Method("SetButtonIcon", &BannerButton::SetButtonIcon);
}

// Despite its name, this changes nothing on the button itself; it only asks the controller for
// this button's page.
void BannerButton::SetInteractable() {
  if (controller) controller->SetPage(pageIndex);
}

// True shows the icon, hides background and ring, and stops the animator; false does the reverse
// and blocks presses. Parts that are missing are skipped one by one, so a button without a ring or
// animator still works.
void BannerButton::SetButtonIcon(bool interactable) {
  if (icon) icon->SetActive(interactable);
  if (background) background->SetActive(!interactable);
  if (ring) ring->SetActive(!interactable);
  if (auto* button = GetGameObject()->GetComponent<engine::Button>()) button->SetInteractable(interactable);
  if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(!interactable);
}

}  // namespace Veltor::NewUI
