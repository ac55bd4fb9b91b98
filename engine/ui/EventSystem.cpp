/*
 * Runs one frame of UI input in a fixed order: keys for the selected object, then touches, the
 * hovering mouse, the wheel, and last the removal of lifted fingers. Each pointer has a
 * PointerEventData in pointers_ that carries its press, drag and hover state from frame to frame.
 * ProcessPointer ray casts, updates hover, and then passes the object it hit to the press, drag
 * and release steps, which share that record. Handlers run synchronously in the middle of these
 * steps and may change the selection or destroy objects, so targets are held as Ref and read
 * again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

// Enabled systems in the order they were enabled; the front one is current. The pointers are raw,
// so both OnDisable and the destructor must take them out.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> all;
  return all;
}

constexpr double kDoubleClickSeconds = 0.5;

// Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8) gives
// 36 + 64 = 100, which just starts the drag.
bool ShouldStartDrag(const PointerEventData& d, int threshold) {
  if (!d.useDragThreshold) return true;
  const float t = static_cast<float>(threshold);
  return (d.position - d.pressPosition).SqrMagnitude() >= t * t;
}

// The lowest object that is both `a` or above it and `b` or above it.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  // Climbing from the deepest object of `a` makes the first match the lowest one. Either argument
  // can itself be the result: for a parent and its child it is the parent.
  for (Transform* ta = a->GetTransform(); ta; ta = ta->Parent())
    for (Transform* tb = b->GetTransform(); tb; tb = tb->Parent())
      if (ta == tb) return ta->GetGameObject();
  return nullptr;
}

MoveDirection DirectionOf(KeyCode k) {
  switch (k) {
    case KeyCode::LeftArrow:
    case KeyCode::GamepadDpadLeft:
      return MoveDirection::Left;
    case KeyCode::RightArrow:
    case KeyCode::GamepadDpadRight:
      return MoveDirection::Right;
    case KeyCode::UpArrow:
    case KeyCode::GamepadDpadUp:
      return MoveDirection::Up;
    case KeyCode::DownArrow:
    case KeyCode::GamepadDpadDown:
      return MoveDirection::Down;
    default:
      return MoveDirection::None;
  }
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() {
  std::erase(Systems(), this);
}

EventSystem* EventSystem::Current() {
  return Systems().empty() ? nullptr : Systems().front();
}

// The search prevents a second entry. A system that is disabled and enabled again joins at the
// back, so it does not take over from one that stayed enabled.
void EventSystem::OnEnable() {
  if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}

void EventSystem::OnDisable() {
  // Leaves the list before the exit events go out, so handlers that ask for Current() already get
  // the next system.
  std::erase(Systems(), this);
  for (auto& [id, data] : pointers_) ClearHover(data);
}

void EventSystem::Start() {
  if (!selected_ && firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
}

// A null `go` clears the selection: Deselect is sent and Execute ignores the null target of
// Select. Choosing the object already selected sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selecting_) return;
  if (selected_.Get() == go) return;
  selecting_ = true;
  BaseEventData e;
  ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&](IDeselectHandler& h) { h.OnDeselect(e); });
  // Assigned between the two events, so Deselect handlers still see the old selection and Select
  // handlers see the new one.
  selected_ = go;
  BaseEventData s;
  ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(s); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = GetPointer(pointerId);
  return d && d->pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  UiRaycaster::RaycastAll(screenPoint, out);
}

// Finds or creates the record of a pointer. std::map keeps references valid when other entries are
// added, and callers hold this one while handlers run.
PointerEventData& EventSystem::Pointer(int id) {
  auto [it, added] = pointers_.try_emplace(id);
  if (added) {
    it->second.pointerId = id;
    it->second.hovered.reserve(8);
  }
  return it->second;
}

GameObject* EventSystem::CastFor(PointerEventData& data, Vector2 position) {
  UiRaycaster::RaycastAll(position, hits_);
  // A miss stores an empty result, which wipes the previous hit that IsPointerOverGameObject would
  // otherwise still report.
  data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  return data.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::ClearHover(PointerEventData& data) {
  for (auto it = data.hovered.rbegin(); it != data.hovered.rend(); ++it)
    ExecuteEvents::Execute<IPointerExitHandler>(it->Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  data.hovered.clear();
  // With no entered object left, the next HandleEnterExit sends enter to the whole chain again.
  data.pointerEnter.Reset();
}

// Sends events just for the part of the hierarchy that changed. Moving from Panel/A to Panel/B
// exits A and enters B, and Panel hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  // pointerEnter also reads as null once its object is destroyed; the rest of the old chain must
  // then get its exits from the hovered list.
  if (!newEnter || !data.pointerEnter) {
    ClearHover(data);
    if (!newEnter) return;
  }
  if (data.pointerEnter.Get() == newEnter) return;
  GameObject* root = CommonRoot(data.pointerEnter.Get(), newEnter);
  // Exit what the pointer left, from the deepest up to (not including) the shared parent.
  if (GameObject* old = data.pointerEnter.Get()) {
    for (Transform* t = old->GetTransform(); t && t->GetGameObject() != root; t = t->Parent()) {
      GameObject* go = t->GetGameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
      std::erase_if(data.hovered, [go](const Ref<GameObject>& r) { return r.Get() == go || !r; });
    }
  }
  data.pointerEnter = newEnter;
  // When the pointer moves up to an ancestor, that ancestor is the root, so this loop does
  // nothing: it was entered earlier and is still in hovered.
  for (Transform* t = newEnter->GetTransform(); t && t->GetGameObject() != root; t = t->Parent()) {
    GameObject* go = t->GetGameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    data.hovered.emplace_back(go);
  }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
  data.eligibleForClick = true;
  data.delta = Vector2::Zero();
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressed = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // Pressing somewhere that cannot be selected clears the selection.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An object that handles clicks but not presses still becomes the pressed object, because
  // ProcessRelease clicks nothing but pointerPress.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Unscaled time keeps double clicks working while the game is slowed or paused. The gap runs
  // from press to press: presses on one object at 0.0, 0.3 and 0.9 s count 1, 2 and 1.
  const double now = Time::UnscaledTime();
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  // Looked up separately from the pressed object, so a button can take the press while a scroll
  // view above it takes the drag.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag) return;
  if (!data.dragging && ShouldStartDrag(data, pixelDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Set after OnBeginDrag, so that handler still sees dragging as false. The same call then goes
    // on to the first OnDrag if the pointer is moving.
    data.dragging = true;
  }
  if (!data.dragging || !data.IsPointerMoving()) return;
  // A drag taken by something else cancels the press: a button in a scroll view is not clicked.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    // The pressed object gets its up event now, and clearing pointerPress below keeps
    // ProcessRelease from sending a second one.
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// The order is up, click, drop, end drag. Press and drag fields are cleared after the handlers
// that read them.
void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over) {
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Searching upwards from the release point lets a press on a button and a release on its label
  // count as a click; a release over another click handler does not.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress.Get(),
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
  // A press cancelled by a drag has no pointerPress here, so it leaves lastPress unchanged.
  if (data.pointerPress) data.lastPress = data.pointerPress;
  data.eligibleForClick = false;
  data.pressed = false;
  data.pointerPress.Reset();
  data.rawPointerPress.Reset();
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerDrag.Reset();
}

void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool began, bool ended) {
  data.Reset();
  // Must come before position is overwritten. A new touch starts with no delta, since the stored
  // position may belong to an earlier touch.
  data.delta = began ? Vector2::Zero() : position - data.position;
  data.position = position;
  data.scrollDelta = Vector2::Zero();
  GameObject* over = CastFor(data, position);
  // Hover is updated before the press, so a finger that lands on an object sends enter before
  // down.
  HandleEnterExit(data, over);
  if (began) ProcessPress(data, over);
  if (data.pressed) ProcessDrag(data);
  if (ended && data.pressed) ProcessRelease(data, over);
}

void EventSystem::ProcessScroll() {
  const Vector2 wheel = Input::MouseScrollDelta();
  if (wheel.SqrMagnitude() == 0) return;
  PointerEventData& data = Pointer(0);
  data.scrollDelta = wheel;
  // Casts again because the handlers run for pointer 0 may have moved or hidden what was under it.
  GameObject* over = CastFor(data, data.position);
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
}

bool EventSystem::ProcessNavigation() {
  bool used = false;
  for (const KeyboardEvent& k : Input::KeyboardEvents()) {
    if (k.key == KeyCode::None) continue;
    // Read again for each key, since an earlier key in the same frame may have moved the
    // selection. An inactive selection counts as none but is not cleared.
    GameObject* selected = selected_.Get();
    if (selected && !selected->ActiveInHierarchy()) selected = nullptr;
    const MoveDirection dir = DirectionOf(k.key);
    if (dir != MoveDirection::None) {
      if (!selected) {
        // The first move only wakes the selection up.
        GameObject* first = firstSelectedGameObject.Get();
        if (!first || !first->ActiveInHierarchy()) {
          Selectable* s = Selectable::NextInReadingOrder(nullptr, true);
          first = s ? s->GetGameObject() : nullptr;
        }
        SetSelectedGameObject(first);
      } else {
        AxisEventData e;
        e.moveDir = dir;
        ExecuteEvents::Execute<IMoveHandler>(selected, [&](IMoveHandler& h) { h.OnMove(e); });
      }
      used = true;
    } else if (k.key == KeyCode::Tab) {
      Selectable* from = selected ? selected->GetComponent<Selectable>() : nullptr;
      if (Selectable* next = Selectable::NextInReadingOrder(from, !Input::ShiftHeld()))
        SetSelectedGameObject(next->GetGameObject());
      used = true;
    } else if (k.repeat) {
      // Placed after the arrow and Tab branches, so holding those keeps moving the selection,
      // while a held Enter or Escape acts once.
      continue;
    } else if (k.key == KeyCode::Return || k.key == KeyCode::KeypadEnter || k.key == KeyCode::GamepadSouth) {
      BaseEventData e;
      used |= ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(e); });
    } else if (k.key == KeyCode::Escape || k.key == KeyCode::GamepadEast) {
      BaseEventData e;
      used |= ExecuteEvents::Execute<ICancelHandler>(selected, [&](ICancelHandler& h) { h.OnCancel(e); });
    }
  }
  return used;
}

void EventSystem::Process() {
  if (GameObject* selected = selected_.Get()) {
    BaseEventData e;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
    if (!e.Used() && sendNavigationEvents) ProcessNavigation();
  } else if (sendNavigationEvents) {
    ProcessNavigation();
  }

  bool fingerZero = false;
  for (const Touch& t : Input::Touches()) {
    if (t.fromKey) continue;
    fingerZero = fingerZero || t.fingerId == 0;
    const bool began = t.phase == TouchPhase::Began;
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    PointerEventData& data = Pointer(t.fingerId);
    ProcessPointer(data, t.position, began, ended);
    // A finger that lifts leaves everything it was over; the mouse (finger 0) keeps hovering.
    if (ended && t.fingerId != 0) ClearHover(data);
  }
  const Vector2 mouse = Input::MousePosition();
  // Until the mouse has moved, pointer 0 does not hover, so a resting cursor position triggers no
  // enter events.
  if (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) mouseSeen_ = true;
  lastMouse_ = mouse;
  // Skipped when finger 0 was among the touches, which would otherwise process the same record
  // twice. Passing false twice leaves hovering and drags already under way.
  if (!fingerZero && mouseSeen_) ProcessPointer(Pointer(0), mouse, false, false);
  ProcessScroll();

  // Fingers that have lifted are forgotten.
  gone_.clear();
  // Ids are collected first because erasing inside this loop would invalidate its iterator.
  // Pointer 0 and pressed pointers keep their records.
  for (auto& [id, data] : pointers_) {
    if (id == 0 || data.pressed) continue;
    bool present = false;
    for (const Touch& t : Input::Touches()) present = present || (t.fingerId == id && !t.fromKey);
    if (!present) gone_.push_back(id);
  }
  for (int id : gone_) pointers_.erase(id);
}

void EventSystem::Install() {
  FrameLoop::AddSystem(
      FramePhase::Input, "ui-events",
      [] {
        // Looked up each frame, so one installed system serves whichever event system is current.
        EventSystem* es = Current();
        if (es && es->IsActiveAndEnabled()) es->Process();
      },
      100);
}

}  // namespace engine
