/*
 * Tracks pointer, selection and interactability for a control, derives one state from them and
 * shows it through the chosen transition. The event handlers just set flags and call UpdateState,
 * which compares the computed state with the one last applied and does nothing when they match.
 * LateUpdate repeats that check, which catches changes that come without an event, such as a
 * canvas group being switched or a flash running out. Enabled controls also stand in a shared
 * registry, which directional navigation and reading order search by screen position.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> all;
  return all;
}

// The canvas groups' verdict without building lists: this runs for every control every frame.
bool GroupsAllowInteraction(const GameObject& go) {
  // One cheap test spares the walk up the parents while no group blocks anything.
  if (!CanvasGroup::AnyGroupBlocksInteraction()) return true;
  for (const Transform* t = go.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (const auto& c : t->GetGameObject()->Components()) {
      // The class is final: its exact type is a cheaper test than a cast through every base.
      const Component& component = *c;
      if (typeid(component) != typeid(CanvasGroup)) continue;
      auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->Enabled()) continue;
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the whole component loop, so a further group on the same object can still
    // refuse; just the objects above are skipped.
    if (stop) break;
  }
  return true;
}

Vector2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left:
      return {-1, 0};
    case MoveDirection::Right:
      return {1, 0};
    case MoveDirection::Up:
      return {0, 1};
    case MoveDirection::Down:
      return {0, -1};
    default:
      return {0, 0};
  }
}

Rect ScreenRectOf(const Selectable& s) {
  auto* rt = s.GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : Rect{};
}

bool Navigable(const Selectable& s) {
  return s.IsActiveAndEnabled() && s.IsInteractable() && s.navigation.mode != Navigation::Mode::None;
}

constexpr double kFlashSeconds = 0.1;

}  // namespace

Selectable::Selectable() = default;
Selectable::~Selectable() {
  // Erasing an entry that OnDisable already took out does nothing, so this is harmless in the
  // usual order and leaves no dangling pointer otherwise.
  std::erase(Registry(), this);
}

const std::vector<Selectable*>& Selectable::AllSelectables() {
  // This is the live list, not a copy: enabling or disabling a control while looping over it
  // invalidates the iterators.
  return Registry();
}

void Selectable::Awake() {
  // A graphic assigned beforehand wins; otherwise the one on the same object is used, if there is
  // one.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
  EventSystem* es = EventSystem::Current();
  // OnDisable cleared the flag, and the object may already hold the selection without a new
  // OnSelect coming, so the event system is asked.
  hasSelection_ = es && es->CurrentSelectedGameObject() == GetGameObject();
  UpdateState(true);
}

void Selectable::OnDisable() {
  std::erase(Registry(), this);
  pointerInside_ = pointerDown_ = hasSelection_ = flashPressed_ = false;
  // Leaves the look of the normal state behind, as an inactive control shows when it comes back.
  DoStateTransition(SelectionState::Normal, true);
  // Makes the next UpdateState apply its state even if it equals the old one, and without a fade.
  everApplied_ = false;
}

void Selectable::LateUpdate() {
  UpdateState(false);
}

void Selectable::SetInteractable(bool value) {
  if (interactable == value) return;
  interactable = value;
  if (!interactable) {
    EventSystem* es = EventSystem::Current();
    // A control that can't be used gives up the selection. This happens in the setter alone;
    // writing the field directly changes the state but leaves the selection where it is.
    if (es && es->CurrentSelectedGameObject() == GetGameObject()) es->SetSelectedGameObject(nullptr);
  }
  UpdateState(false);
}

bool Selectable::IsInteractable() const {
  return interactable && GetGameObject() && GroupsAllowInteraction(*GetGameObject());
}

Image* Selectable::TargetImage() const {
  return dynamic_cast<Image*>(targetGraphic.Get());
}

Selectable::SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order of these tests is the priority. IsPressed needs the pointer both down and inside, so
  // sliding off a held control drops Pressed and sliding back restores it.
  if (IsPressed() || (flashPressed_ && Time::UnscaledTime() < flashUntil_)) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant) {
  // An expired flash is cleared first, so that the state computed next is already the one that
  // follows it.
  if (flashPressed_ && Time::UnscaledTime() >= flashUntil_) flashPressed_ = false;
  const SelectionState s = ComputeState();
  if (everApplied_ && s == applied_) return;
  DoStateTransition(s, instant || !everApplied_);
  applied_ = s;
  everApplied_ = true;
}

void Selectable::FlashPressed() {
  flashPressed_ = true;
  // Unscaled time lets the flash end on a paused game too; LateUpdate notices the end and moves on
  // to the next state.
  flashUntil_ = Time::UnscaledTime() + kFlashSeconds;
  UpdateState(false);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) {
    // On an inactive object just the return to Normal gets through, which OnDisable relies on to
    // reset the look.
    if (state != SelectionState::Normal) return;
  }
  ApplyTransition(state, instant);
}

void Selectable::ApplyTransition(SelectionState state, bool instant) {
  switch (transition) {
    case Transition::None:
      return;
    case Transition::ColorTint: {
      Graphic* g = targetGraphic.Get();
      if (!g) return;
      Color c = colors.normalColor;
      switch (state) {
        case SelectionState::Highlighted:
          c = colors.highlightedColor;
          break;
        case SelectionState::Pressed:
          c = colors.pressedColor;
          break;
        case SelectionState::Selected:
          c = colors.selectedColor;
          break;
        case SelectionState::Disabled:
          c = colors.disabledColor;
          break;
        case SelectionState::Normal:
          break;
      }
      // The multiplier scales alpha as well: at 0.5 an opaque colour becomes half transparent.
      c = Color(c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
                c.a * colors.colorMultiplier);
      g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true, true);
      return;
    }
    case Transition::SpriteSwap: {
      Image* image = TargetImage();
      if (!image) return;
      std::shared_ptr<Sprite> s;
      switch (state) {
        case SelectionState::Highlighted:
          s = spriteState.highlightedSprite;
          break;
        case SelectionState::Pressed:
          s = spriteState.pressedSprite;
          break;
        case SelectionState::Selected:
          s = spriteState.selectedSprite;
          break;
        case SelectionState::Disabled:
          s = spriteState.disabledSprite;
          break;
        case SelectionState::Normal:
          break;
      }
      // For Normal `s` stays null, which removes the override. Comparing first avoids marking the
      // image dirty for nothing.
      if (image->overrideSprite != s) {
        image->overrideSprite = s;
        image->SetAllDirty();
      }
      return;
    }
    case Transition::Animation: {
      Animator* a = GetComponent<Animator>();
      if (!a || !a->IsActiveAndEnabled() || !a->Controller()) return;
      const AnimationTriggers& t = animationTriggers;
      const std::string* names[] = {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger,
                                    &t.disabledTrigger};
      // Triggers still pending from earlier states are cleared, or the animator could act on an
      // old one after the new one is set.
      for (const std::string* n : names)
        if (!n->empty()) a->ResetTrigger(*n);
      // The state's number is the index, so the order of `names` must match the values of
      // SelectionState.
      const std::string& name = *names[static_cast<int>(state)];
      if (!name.empty()) a->SetTrigger(name);
      return;
    }
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateState(false);
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
  pointerDown_ = true;
  UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  UpdateState(false);
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  UpdateState(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  UpdateState(false);
}

void Selectable::Select() {
  EventSystem* es = EventSystem::Current();
  // Guards against starting a selection change from within one that is still being carried out.
  if (!es || es->AlreadySelecting()) return;
  es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnMove(AxisEventData& e) {
  Selectable* next = FindSelectable(e.moveDir);
  if (!next) return;
  next->Select();
  // Used up only when a target was found; otherwise the event stays open for others.
  e.Use();
}

Selectable* Selectable::FindSelectableOnLeft() const {
  return FindSelectable(MoveDirection::Left);
}
Selectable* Selectable::FindSelectableOnRight() const {
  return FindSelectable(MoveDirection::Right);
}
Selectable* Selectable::FindSelectableOnUp() const {
  return FindSelectable(MoveDirection::Up);
}
Selectable* Selectable::FindSelectableOnDown() const {
  return FindSelectable(MoveDirection::Down);
}

Selectable* Selectable::FindSelectable(MoveDirection dir) const {
  using Mode = Navigation::Mode;
  const Mode mode = navigation.mode;
  if (mode == Mode::None || dir == MoveDirection::None) return nullptr;
  if (mode == Mode::Explicit) {
    const Ref<Selectable>* target = dir == MoveDirection::Left    ? &navigation.selectOnLeft
                                    : dir == MoveDirection::Right ? &navigation.selectOnRight
                                    : dir == MoveDirection::Up    ? &navigation.selectOnUp
                                                                  : &navigation.selectOnDown;
    Selectable* s = target->Get();
    // An explicit target that is disabled or not interactable means no move at all; there is no
    // fall back to the search by position.
    return s && Navigable(*s) ? s : nullptr;
  }
  const bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
  if ((mode == Mode::Horizontal && !horizontal) || (mode == Mode::Vertical && horizontal)) return nullptr;
  const Vector2 d = DirectionVector(dir);
  const Rect me = ScreenRectOf(*this);
  // From the middle of the edge facing the move: the nearest centre ahead, favouring straight ahead.
  const Vector2 from = me.Center() + Vector2(d.x * me.width * 0.5f, d.y * me.height * 0.5f);
  Selectable* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (Selectable* s : Registry()) {
    if (s == this || !Navigable(*s)) continue;
    const Vector2 v = ScreenRectOf(*s).Center() - from;
    const float ahead = d.x * v.x + d.y * v.y;
    // Drops what lies behind or level with the edge, and keeps the division below away from a zero
    // distance.
    if (ahead <= 0) continue;
    // This equals the cosine of the angle over the distance. A centre 100 straight ahead scores
    // 0.01; one 100 ahead and 100 aside scores 100 / 20000 = 0.005, the same as one 200 straight
    // ahead.
    const float score = ahead / v.SqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best || !navigation.wrapAround) return best;
  // Wrapping: the farthest one back along the move, closest to this row or column.
  const Vector2 centre = me.Center();
  float bestBack = 0, bestSide = std::numeric_limits<float>::infinity();
  for (Selectable* s : Registry()) {
    if (s == this || !Navigable(*s)) continue;
    const Vector2 v = ScreenRectOf(*s).Center() - centre;
    const float back = -(d.x * v.x + d.y * v.y);
    const float side = std::fabs(d.y * v.x - d.x * v.y);
    if (back <= 0) continue;
    // Sideways distance decides first, and within half a unit the farther one wins. Moving right
    // from x = 300 with controls at 0 and 100 in the same row, both have side 0 and back 300 and
    // 200, so the one at 0 is taken.
    if (side < bestSide - 0.5f || (std::fabs(side - bestSide) <= 0.5f && back > bestBack)) {
      bestSide = side;
      bestBack = back;
      best = s;
    }
  }
  return best;
}

Selectable* Selectable::NextInReadingOrder(const Selectable* from, bool forward) {
  // Rows from the top down, each left to right; centres within half a pixel share a row.
  auto before = [](const Selectable* a, const Selectable* b) {
    const Vector2 ca = ScreenRectOf(*a).Center(), cb = ScreenRectOf(*b).Center();
    if (std::fabs(ca.y - cb.y) > 0.5f) return ca.y > cb.y;
    return ca.x < cb.x;
  };
  Selectable* first = nullptr;  // first in the walking direction
  Selectable* next = nullptr;   // nearest after `from` in the walking direction
  for (Selectable* s : Registry()) {
    if (s == from || !Navigable(*s)) continue;
    auto ahead = [&](const Selectable* a, const Selectable* b) { return forward ? before(a, b) : before(b, a); };
    if (!first || ahead(s, first)) first = s;
    // One pass finds both answers without sorting. In a row A, B, C, going forward from B finds C;
    // from C nothing lies ahead, so `next` stays null and `first`, here A, makes the wrap.
    if (from && ahead(from, s) && (!next || ahead(s, next))) next = s;
  }
  // Null when `from` is the sole candidate, or when there is none.
  return next ? next : first;
}

}  // namespace engine
