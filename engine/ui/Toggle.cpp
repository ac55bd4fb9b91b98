/*
 * Flips a stored on/off state, keeps it in step with a toggle group and fades a graphic to match.
 * User input and the setters meet in one method, which applies the group's rule, stores the value,
 * tells the group, starts the fade and then raises the events. The group field is what is wanted
 * and registeredGroup_ is what was joined; the start and frame callbacks reconcile the two.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* g) {
  if (registeredGroup_ == g && group.Get() == g) return;
  if (registeredGroup_) registeredGroup_->UnregisterToggle(this);
  registeredGroup_ = nullptr;
  group = g;
  // An inactive toggle only stores the group; OnEnable() joins it later.
  if (g && IsActiveAndEnabled()) {
    g->RegisterToggle(this);
    registeredGroup_ = g;
    if (isOn) g->NotifyToggleOn(this);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group.Get()) {
    g->RegisterToggle(this);
    registeredGroup_ = g;
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (registeredGroup_) registeredGroup_->UnregisterToggle(this);
  registeredGroup_ = nullptr;
  Selectable::OnDisable();
}

void Toggle::Start() {
  // A group assigned after the toggle was enabled (made in code) joins here, before the first frame shows.
  if (group.Get() != registeredGroup_) SetGroup(group.Get());
  if (ToggleGroup* g = registeredGroup_) g->EnsureValidState();
  PlayEffect(true);
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  if (group.Get() != registeredGroup_ && IsActiveAndEnabled()) SetGroup(group.Get());
  // Catches isOn written directly: the graphic follows, but no event is raised.
  if (!everShown_ || shown_ != isOn) PlayEffect(false);
}

void Toggle::SetIsOn(bool value) {
  Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn == value) return;
  // Null while disabled, so the group's rule doesn't apply then.
  ToggleGroup* g = registeredGroup_;
  // The last one on in a group that must keep one stays on.
  if (!value && g && g->IsActiveAndEnabled() && !g->allowSwitchOff && g->FirstActiveToggle() == this) {
    bool other = false;
    for (Toggle* t : g->Toggles()) other = other || (t != this && t->isOn);
    if (!other) return;
  }
  // Stored before the group and listeners are called, so they read the new value.
  isOn = value;
  if (g && g->IsActiveAndEnabled() && value) g->NotifyToggleOn(this, notify);
  PlayEffect(toggleTransition == ToggleTransition::None);
  if (!notify) return;
  onValueChanged.Invoke();
  valueChanged.Invoke(isOn);
}

void Toggle::PlayEffect(bool instant) {
  // Recorded even without a graphic, otherwise LateUpdate() would call this again each frame.
  shown_ = isOn;
  everShown_ = true;
  Graphic* g = graphic.Get();
  if (!g) return;
  g->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant || toggleTransition == ToggleTransition::None ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData& e) {
  InternalToggle();
  // The event is used up even if the toggle could not be switched.
  e.Use();
}

}  // namespace engine
