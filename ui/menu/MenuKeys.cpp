/*
 * Checks each frame whether the page takes keys, then turns Escape and the arrow keys into scene
 * events.
 */
#include "ui/menu/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "gameplay/pages/LevelPages.h"

namespace Veltor::NewUI {

bool MenuKeys::PageAcceptsKeys() const {
  if (!page || !page->GetGameObject()->ActiveInHierarchy()) return false;
  // The page must be fully opaque: at alpha 0.99 its keys are still ignored.
  if (!page->interactable || page->alpha < 1.0f || LevelPages::IsLoading()) return false;
  return engine::CanvasGroup::GroupInteractable(*page->GetGameObject());
}

void MenuKeys::Update() {
  if (!PageAcceptsKeys()) return;
  using engine::Input;
  using engine::KeyCode;
  // Escape is tested before the text field check, so it works while typing, and it drops an arrow
  // pressed in the same frame.
  if (Input::GetKeyDown(KeyCode::Escape)) {
    onEscape.Invoke();
    return;
  }
  // Arrows inside a text field move its caret, not the page.
  if (auto* events = engine::EventSystem::Current())
    if (auto* selected = events->CurrentSelectedGameObject())
      if (selected->GetComponent<engine::InputField>()) return;
  if (Input::GetKeyDown(KeyCode::LeftArrow)) onLeft.Invoke();
  if (Input::GetKeyDown(KeyCode::RightArrow)) onRight.Invoke();
}

}  // namespace Veltor::NewUI
