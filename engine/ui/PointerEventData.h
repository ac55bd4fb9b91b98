#pragma once
// One pointer (a finger, or the mouse, which is finger 0) as the event system follows it between
// frames: where it is and was pressed, what it entered, pressed and drags. Positions are screen
// pixels, origin bottom-left.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData : public BaseEventData {
 public:
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;  // since the previous frame
  Vector2 pressPosition;
  Vector2 scrollDelta;   // wheel steps of this frame
  double clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;    // clicks in a row, each within half a second of the one before
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool pressed = false;  // between down and up

  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the deepest object entered
  Ref<GameObject> pointerPress;     // the handler that took the press
  Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
  Ref<GameObject> pointerDrag;      // the handler that takes the drag
  Ref<GameObject> lastPress;
  // Every object the pointer is inside, from the entered one upwards.
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0; }
};

}  // namespace engine
