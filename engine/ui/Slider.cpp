/*
 * Maps a value between two limits to a fill and a handle, and maps pointer positions and
 * navigation moves back to a value. Dragging works on a 0..1 share that SetNormalizedValue turns
 * into a value; from there Set clamps, stores, redraws and then notifies. Values written directly
 * to the field are clamped on reading and drawn by LateUpdate.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "MoveAlongAxis.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // The limits may be given in either order, while std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::Value() const {
  return ClampValue(value);
}

void Slider::SetValue(float v) {
  Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::NormalizedValue() const {
  if (minValue == maxValue) return 0;
  // Also works with swapped limits: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. Equal
  // limits are caught above, as they would divide by zero.
  return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
  const float clamped = ClampValue(v);
  // Both tests matter: with a maximum of 10 and 15 written to the field, setting 10 still repairs
  // the field, but notifies no one because Value() was 10 already.
  if (clamped == Value() && clamped == value) return;
  const bool changed = clamped != Value();
  value = clamped;
  UpdateVisuals();
  if (!notify || !changed) return;
  onValueChanged.Invoke();
  valueChanged.Invoke(value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  if (Value() != shownValue_) UpdateVisuals();
}

void Slider::UpdateVisuals() {
  shownValue_ = Value();
  const float n = NormalizedValue();
  const int axis = Axis();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo = Vector2::Zero(), hi = Vector2::One();
    if (Reversed())
      lo[axis] = 1 - n;
    else
      hi[axis] = n;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo = Vector2::Zero(), hi = Vector2::One();
    // Both anchors meet at one point along the axis, so they place the handle without stretching
    // it, unlike the fill.
    lo[axis] = hi[axis] = Reversed() ? 1 - n : n;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

RectTransform* Slider::DragArea() const {
  // The anchors are shares of the parent's rectangle, so the pointer has to be measured in that
  // same rectangle.
  if (RectTransform* h = handleRect.Get()) return h->ParentRect();
  if (RectTransform* f = fillRect.Get()) return f->ParentRect();
  return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = DragArea();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, local)) return;
  const Rect r = area->GetRect();
  const int axis = Axis();
  const float size = axis == 0 ? r.width : r.height;
  if (size <= 0) return;
  const float start = axis == 0 ? r.x : r.y;
  // Area from -50, 100 long, pointer at 30, grabbed 5 past the centre: (30 - 5 + 50) / 100 = 0.75.
  const float n = std::clamp((local[axis] - offset_[axis] - start) / size, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // Tested before the base class runs, so a refused press neither selects the slider nor marks it
  // pressed.
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left) return;
  Selectable::OnPointerDown(e);
  offset_ = Vector2::Zero();
  // Grabbing the handle keeps it where it was grabbed; elsewhere the handle jumps to the pointer.
  RectTransform* handle = handleRect.Get();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position)) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, local)) {
      const Rect hr = handle->GetRect();
      offset_ = local - hr.Center();
    }
    return;
  }
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || e.button != PointerButton::Left) return;
  UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  const float sign = MoveAlongAxis(e.moveDir, Axis(), Reversed());
  // Moves across the slider's axis go on to navigation, so the user can still leave it.
  if (sign == 0) {
    Selectable::OnMove(e);
    return;
  }
  SetValue(Value() + sign * StepSize());
  e.Use();
}

}  // namespace engine
