#pragma once
// Base of the controls: something the pointer can press and the keyboard can select. Its state is
// Disabled when not interactable (itself, or a canvas group above says so), else Pressed while a
// pointer holds it, Selected while it has the selection, Highlighted while a pointer is over it, else
// Normal. Each change shows through the transition: a colour tint of the target graphic (cross-
// faded), a sprite swap on the target image, or an animator trigger. Writing `interactable`
// directly is fine: the state is brought up to date every frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/AnimationTriggers.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/SpriteState.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;
class Image;
template <class T>
class TypeBuilder;

class Selectable : public UiBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  Navigation navigation;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  Ref<Graphic> targetGraphic;
  bool interactable = true;

  Selectable();
  ~Selectable() override;

  // Every selectable that is active and enabled, in the order they were enabled.
  static const std::vector<Selectable*>& AllSelectables();

  void SetInteractable(bool value);
  bool IsInteractable() const;
  SelectionState CurrentState() const { return applied_; }
  Image* TargetImage() const;

  // The selectable navigation would move to (none: stay).
  Selectable* FindSelectable(MoveDirection dir) const;
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  // Gives this the event system's selection.
  void Select();
  // The next (or previous) interactable, navigable selectable after `from` in reading order (rows
  // from the top, left to right), wrapping; from none, the first (or last).
  static Selectable* NextInReadingOrder(const Selectable* from, bool forward);

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnMove(AxisEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Reflect(TypeBuilder<Selectable>& t);

 protected:
  // Brings the transition up to date; `instant` skips the fade (first show, enabling).
  void UpdateState(bool instant);
  virtual void DoStateTransition(SelectionState state, bool instant);
  bool IsPressed() const { return pointerDown_ && pointerInside_; }
  // Shows Pressed briefly, for a submit from the keyboard.
  void FlashPressed();

 private:
  SelectionState ComputeState() const;
  void ApplyTransition(SelectionState state, bool instant);

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  bool flashPressed_ = false;
  double flashUntil_ = 0;
  bool everApplied_ = false;
  SelectionState applied_ = SelectionState::Normal;
};

}  // namespace engine
