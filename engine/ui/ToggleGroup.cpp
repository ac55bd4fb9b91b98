/*
 * Tracks a set of toggles it does not own and switches the others off when one goes on.
 * Registration order decides ties: the first registered toggle that is on stays on, and the front
 * one is picked when a choice is required. Which toggles are on is read from isOn at each query,
 * so there is no second record to keep in step.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

ToggleGroup::~ToggleGroup() {
  // A toggle may outlive its group and must not keep a pointer to it.
  for (Toggle* t : toggles_) t->registeredGroup_ = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  // A copy: a listener may move toggles between groups.
  const std::vector<Toggle*> all = toggles_;
  for (Toggle* t : all) {
    // An earlier listener may have unregistered a toggle that the copy still names, so each is
    // looked up in the live list first.
    if (t == on || std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) continue;
    t->Set(false, sendCallback);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return FirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = allowSwitchOff;
  allowSwitchOff = true;
  const std::vector<Toggle*> all = toggles_;
  for (Toggle* t : all) t->Set(false, sendCallback);
  allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
  // More than one on (authored so): the first one stays.
  if (Toggle* first = FirstActiveToggle()) {
    // ActiveToggles returns a separate vector, so listeners can change toggles_ without breaking
    // this loop.
    for (Toggle* t : ActiveToggles())
      if (t != first) t->Set(false, true);
  }
}

void ToggleGroup::Start() {
  EnsureValidState();
}

}  // namespace engine
