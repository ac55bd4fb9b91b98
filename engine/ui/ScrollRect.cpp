/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, scrollbars and its own
 * frame update. These paths work out an anchored position and pass it to SetContentPosition, which
 * holds disabled axes still, updates the bars and calls the listeners. Bounds divides both screen
 * rectangles by the canvas scale, so the physics works in the units of anchoredPosition. During a
 * drag LateUpdate samples the content's velocity; after the release it runs the spring and the
 * inertia from that velocity.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// The result is always above zero, because callers divide by it.
float ScrollRect::Scale() const {
  Canvas* c = GetComponentInParent<Canvas>();
  const float s = c ? c->ScaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

bool ScrollRect::Bounds(Rect& view, Rect& contentRect) const {
  RectTransform* v = View();
  RectTransform* c = content.Get();
  if (!v || !c) return false;
  const float s = Scale();
  const Rect vs = v->ScreenRect(), cs = c->ScreenRect();
  view = Rect(vs.x / s, vs.y / s, vs.width / s, vs.height / s);
  // The padded content is at least as large as the view, so the hidden size that other methods
  // derive from it is not negative.
  contentRect = ScrollPhysics::EffectiveContent(view, Rect(cs.x / s, cs.y / s, cs.width / s, cs.height / s), c->pivot);
  return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Rect view, contentRect;
  if (!Bounds(view, contentRect)) return {};
  return ScrollPhysics::Offset(view, contentRect, delta, horizontal, vertical, movementType);
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  // Listeners hear only of real moves, and a listener that sets the same position again ends here.
  if (p.x == c->anchoredPosition.x && p.y == c->anchoredPosition.y) return;
  c->anchoredPosition = p;
  // The bars come first, so a listener that reads one finds the new position.
  UpdateScrollbars();
  onValueChanged.Invoke();
  valueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
  Rect view, c;
  if (!Bounds(view, c)) return {};
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    const float hidden = contentSize - viewSize;
    // With nothing hidden the division has no meaning, so the answer is one end or the other.
    if (std::fabs(hidden) < 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // With 300 hidden, content starting 150 before the view gives 0.5 and 300 before it gives 1,
    // the right or top end.
    return (viewMin - contentMin) / hidden;
  };
  return {axis(view.x, view.width, c.x, c.width), axis(view.y, view.height, c.y, c.height)};
}

void ScrollRect::SetAxisNormalized(int axis, float v) {
  RectTransform* ct = content.Get();
  Rect view, c;
  if (!ct || !Bounds(view, c)) return;
  const float hidden = axis == 0 ? c.width - view.width : c.height - view.height;
  const float contentMin = axis == 0 ? c.x : c.y;
  const float viewMin = axis == 0 ? view.x : view.y;
  // The inverse of NormalizedPosition: with 300 hidden, 0.5 wants the content to start 150 before
  // the view, and the position shifts by the difference from where it starts now.
  const float wantedMin = viewMin - v * hidden;
  Vector2 p = ct->anchoredPosition;
  p[axis] += wantedMin - contentMin;
  // Tiny differences are dropped, so rounding in a scrollbar's value does not nudge the content.
  if (std::fabs(p[axis] - ct->anchoredPosition[axis]) < 0.01f) return;
  SetContentPosition(p);
  // Otherwise old inertia would carry the axis away from the position just set.
  velocity_[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxisNormalized(0, p.x);
  SetAxisNormalized(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetAxisNormalized(0, v);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetAxisNormalized(1, v);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // Pressing stops a gliding list even if no drag follows.
  velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  // From where the press was, so the content stays under the pointer the whole way.
  pointerStart_ = e.pressPosition;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
  Rect view, c;
  if (!Bounds(view, c)) return;
  // Worked out from the start of the drag each time, so the lag at the edge does not add up over
  // frames. At scale 2 a pointer move of 30 pixels moves the content 15 units.
  Vector2 p = contentStart_ + (e.position - pointerStart_) / Scale();
  // Offset expects a move relative to where the content is now, not a position.
  const Vector2 offset = Offset(p - content->anchoredPosition);
  // This brings the content back to the edge; elastic movement then lets a damped part of the
  // stretch through. An offset of -40 in a view 200 high leaves it about 19.8 beyond the edge.
  p += offset;
  if (movementType == ScrollMovement::Elastic) {
    // Beyond the edge the content lags behind the pointer more and more.
    if (offset.x != 0) p.x -= ScrollPhysics::RubberDelta(offset.x, view.width);
    if (offset.y != 0) p.y -= ScrollPhysics::RubberDelta(offset.y, view.height);
  }
  SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // From here on LateUpdate may spring and glide, starting from the velocity sampled during the
  // drag.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  Vector2 delta = e.scrollDelta;
  // The wheel turned away from the user shows what is above: the content moves down.
  delta.y = -delta.y;
  if (vertical && !horizontal) {
    // With one axis enabled the stronger wheel direction drives it, so a sideways wheel still
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 p = content->anchoredPosition + delta * (scrollSensitivity * kUnitsPerWheelStep);
  // Elastic movement may pass the edge here; LateUpdate springs it back.
  if (movementType == ScrollMovement::Clamped) p += Offset(p - content->anchoredPosition);
  SetContentPosition(p);
  e.Use();
}

void ScrollRect::OnEnable() {
  HookScrollbars();
  // The stored position may be out of date after a pause, so velocity sampling waits for a new
  // one.
  hasPrevious_ = false;
}

void ScrollRect::OnDisable() {
  UnhookScrollbars();
  dragging_ = false;
  velocity_ = Vector2::Zero();
}

void ScrollRect::HookScrollbars() {
  // Comparing with the bar already hooked keeps repeated calls from adding a second listener.
  if (Scrollbar* h = horizontalScrollbar.Get(); h != hookedH_) {
    if (hookedH_) hookedH_->valueChanged.Remove(tokenH_);
    hookedH_ = h;
    if (h) tokenH_ = h->valueChanged.Add([this](float v) { SetHorizontalNormalizedPosition(v); });
  }
  if (Scrollbar* v = verticalScrollbar.Get(); v != hookedV_) {
    if (hookedV_) hookedV_->valueChanged.Remove(tokenV_);
    hookedV_ = v;
    if (v) tokenV_ = v->valueChanged.Add([this](float x) { SetVerticalNormalizedPosition(x); });
  }
}

void ScrollRect::UnhookScrollbars() {
  // The kept pointer is used only while the reference still yields the same bar.
  if (hookedH_ && horizontalScrollbar.Get() == hookedH_) hookedH_->valueChanged.Remove(tokenH_);
  if (hookedV_ && verticalScrollbar.Get() == hookedV_) hookedV_->valueChanged.Remove(tokenV_);
  hookedH_ = hookedV_ = nullptr;
}

void ScrollRect::UpdateScrollbars() {
  Rect view, c;
  if (!Bounds(view, c)) return;
  const Vector2 n = NormalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.Get()) {
    // The handle shows the visible share: a view of 200 over content of 500 gives 0.4.
    h->SetSize(c.width > 0 ? std::clamp(view.width / c.width, 0.0f, 1.0f) : 1.0f);
    // A notifying setter would call the hooked listener and lead back into SetAxisNormalized.
    h->SetValueWithoutNotify(n.x);
  }
  if (Scrollbar* v = verticalScrollbar.Get()) {
    v->SetSize(c.height > 0 ? std::clamp(view.height / c.height, 0.0f, 1.0f) : 1.0f);
    v->SetValueWithoutNotify(n.y);
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Scrollbars assigned or replaced at run time.
  if (horizontalScrollbar.Get() != hookedH_ || verticalScrollbar.Get() != hookedV_) {
    HookScrollbars();
    lastView_ = lastContent_ = Rect{};  // the new bars show the current position below
  }
  // Unscaled time lets lists move while the game's time scale is zero.
  const float dt = Time::UnscaledDeltaTime();
  Rect view, contentRect;
  if (!Bounds(view, contentRect)) return;
  // The content or the view changed size: the scrollbars' handles follow.
  if (view != lastView_ || contentRect != lastContent_) {
    lastView_ = view;
    lastContent_ = contentRect;
    UpdateScrollbars();
  }
  const Vector2 offset = Offset({});
  // During a drag the pointer alone decides the position, so spring and glide wait.
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vector2 p = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      // Chosen per axis: one beyond its edge springs back even without inertia, while the other
      // may still glide.
      if (movementType == ScrollMovement::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        p[axis] = ScrollPhysics::SmoothDamp(p[axis], p[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        velocity_[axis] = ScrollPhysics::Decelerate(velocity_[axis], decelerationRate, dt);
        p[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movementType == ScrollMovement::Clamped) {
      // A glide that would cross the edge ends on it: a step of 12 with 5 left gives -7 back, and
      // that axis loses its speed.
      const Vector2 back = Offset(p - c->anchoredPosition);
      p += back;
      if (back.x != 0) velocity_.x = 0;
      if (back.y != 0) velocity_.y = 0;
    }
    SetContentPosition(p);
  }
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    const Vector2 now = (c->anchoredPosition - previousPosition_) / dt;
    // Blending evens out jerky pointer moves: a frame of 0.02 seconds takes over a fifth of the
    // new speed. The cap keeps a long frame from going past it.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (now - velocity_) * k;
  }
  // Stored after this frame's moves, so the next difference covers only what happens from here on.
  previousPosition_ = c->anchoredPosition;
  hasPrevious_ = true;
}

}  // namespace engine
