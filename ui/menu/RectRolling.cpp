/*
 * Moves the title left and right between x = 0 and the negative width difference, with Reverse as
 * the direction and Rolling as the pause switch.
 */
#include "ui/menu/RectRolling.h"

#include "engine/core/Time.h"

namespace Veltor::NewUI {

float RectRolling::Position() const {
  return rollingRect ? rollingRect->anchoredPosition.x : 0.0f;
}

float RectRolling::DeltaSize() const {
  if (!holderRect || !rollingRect) return 0.0f;
  // Negative when the title is wider: a 200 wide holder and a 300 wide title give -100, the x at
  // which the title's end is in view.
  return holderRect->GetRect().width - rollingRect->GetRect().width;
}

bool RectRolling::Use() const {
  return holderRect && rollingRect && rollingRect->GetRect().width > holderRect->GetRect().width;
}

void RectRolling::ResetRolling() {
  CancelInvoke(&RectRolling::SetRolling);
  if (rollingRect) rollingRect->anchoredPosition = engine::Vector2(0, 0);
  Reverse = false;
}

void RectRolling::Update() {
  if (!Use() || !Rolling) return;
  const float step = speed * engine::Time::DeltaTime();
  if (!Reverse) {
    // The turn is noticed only after the limit is passed, and this frame's step is still taken.
    if (Position() < DeltaSize()) {
      Reverse = true;
      Rolling = false;
      Invoke(&RectRolling::SetRolling, PauseSeconds);
    }
    rollingRect->anchoredPosition.x -= step;
  } else {
    if (Position() > 0) {
      Reverse = false;
      Rolling = false;
      Invoke(&RectRolling::SetRolling, PauseSeconds);
    }
    rollingRect->anchoredPosition.x += step;
  }
}

}  // namespace Veltor::NewUI
