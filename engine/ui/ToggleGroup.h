#pragma once
// Keeps at most one of its toggles on; without allowSwitchOff, exactly one once any has been on
// (the on toggle cannot be clicked off, and the first toggle is switched on if none is at start).
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;
template <class T>
class TypeBuilder;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  ~ToggleGroup() override;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Switches every other toggle of the group off (raising their events).
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  void SetAllTogglesOffNotify() { SetAllTogglesOff(true); }
  // Without allowSwitchOff and nothing on, the first toggle goes on.
  void EnsureValidState();
  const std::vector<Toggle*>& Toggles() const { return toggles_; }

  void Start() override;
  static void Reflect(TypeBuilder<ToggleGroup>& t);

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
