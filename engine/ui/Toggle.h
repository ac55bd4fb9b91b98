#pragma once
// An on/off switch: a click or submit flips isOn, the graphic (a check mark) shows while on, and
// onValueChanged (scene calls) and valueChanged (code, with the new value) are raised. In a toggle
// group, switching one on switches the others off. Writing isOn directly is noticed next frame
// without raising the events; SetIsOnWithoutNotify does the same at once.
#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  bool isOn = true;
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  SceneEvent onValueChanged;
  Event<bool> valueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  void SetGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<Toggle>& t);

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void PlayEffect(bool instant);
  void InternalToggle();

  bool shown_ = false;  // the isOn the graphic shows
  bool everShown_ = false;
  ToggleGroup* registeredGroup_ = nullptr;
};

}  // namespace engine
