/*
 * Turns a left click or a submit into onClick while the button is active and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData& e) {
  Press();
  // Checked again because an onClick listener may have disabled the button.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  FlashPressed();
  e.Use();
}

}  // namespace engine
