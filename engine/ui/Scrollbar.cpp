/*
 * Turns presses, drags and navigation moves into a value of 0..1 and draws value and size as the
 * handle's anchors. Changes meet in Set, which snaps, stores and redraws before it tells the
 * listeners. A press notes where the handle was grabbed, and the drags after it build on that
 * offset. Fields written directly are cleaned when read and drawn by the next LateUpdate.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "MoveAlongAxis.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Scrollbar::Snap(float v) const {
  v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  // With 5 steps the positions lie 0.25 apart: 0.6 becomes round(2.4) / 4 = 0.5. A count of 1 must
  // stay out of here, as it would divide by zero.
  if (numberOfSteps > 1)
    v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return v;
}

float Scrollbar::Value() const {
  return Snap(value);
}

float Scrollbar::Size() const {
  return std::clamp(std::isfinite(size) ? size : 0.0f, 0.0f, 1.0f);
}

void Scrollbar::SetSize(float s) {
  size = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
  Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
  const float before = Value();
  value = Snap(v);
  UpdateVisuals();
  if (!notify || value == before) return;
  onValueChanged.Invoke();
  valueChanged.Invoke(value);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::LateUpdate() {
  Selectable::LateUpdate();
  if (Value() != shownValue_ || Size() != shownSize_) UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  shownValue_ = Value();
  shownSize_ = Size();
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  const int axis = Axis();
  // The handle travels over what its size leaves free: value 0.5 at size 0.2 spans 0.4 to 0.6, and
  // value 1 ends exactly at 1.
  const float start = shownValue_ * (1 - shownSize_);
  Vector2 lo = Vector2::Zero(), hi = Vector2::One();
  if (Reversed()) {
    lo[axis] = 1 - start - shownSize_;
    hi[axis] = 1 - start;
  } else {
    lo[axis] = start;
    hi[axis] = start + shownSize_;
  }
  handle->anchorMin = lo;
  handle->anchorMax = hi;
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* handle = handleRect.Get();
  RectTransform* area = handle ? handle->ParentRect() : nullptr;
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
  const Rect r = area->GetRect();
  const int axis = Axis();
  const float length = axis == 0 ? r.width : r.height;
  const float travel = length * (1 - Size());
  if (travel <= 0) return;
  const float start = axis == 0 ? r.x : r.y;
  // Where the handle's start edge would be with the grabbed point under the pointer.
  const float handleStart = local[axis] - offset_[axis] - length * Size() * 0.5f - start;
  // Area from -100, 200 long, size 0.2: travel is 160. A pointer at 20 with no offset gives 20 -
  // 20 + 100 = 100, so n = 0.625.
  const float n = std::clamp(handleStart / travel, 0.0f, 1.0f);
  SetValue(Reversed() ? 1 - n : n);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  draggingHandle_ = false;
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left) return;
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position)) {
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, local))
      offset_ = local - handle->GetRect().Center();
    draggingHandle_ = true;
    return;
  }
  // Beside the handle: one page towards the press.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, local)) return;
  const int axis = Axis();
  const float towards = local[axis] < handle->GetRect().Center()[axis] ? -1.0f : 1.0f;
  // On a reversed bar a press on the lower side raises the value. The floor of 0.1 keeps paging
  // useful when the handle is tiny.
  SetValue(Value() + (Reversed() ? -towards : towards) * std::max(Size(), 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // After a paging press no grab point exists, so a zero offset makes the drag centre the handle
  // on the pointer.
  if (!draggingHandle_) {
    offset_ = Vector2::Zero();
    draggingHandle_ = true;
  }
  (void)e;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left || !draggingHandle_) return;
  UpdateDrag(e);
}

void Scrollbar::OnMove(AxisEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  const float sign = MoveAlongAxis(e.moveDir, Axis(), Reversed());
  if (sign == 0) {
    Selectable::OnMove(e);
    return;
  }
  const float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f;
  SetValue(Value() + sign * step);
  // Used up even at the end of the range, so a move along the bar doesn't jump to another control.
  e.Use();
}

}  // namespace engine
