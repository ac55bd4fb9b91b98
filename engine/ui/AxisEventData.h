#pragma once
// A navigation move (arrow keys, a controller's pad) sent to the selected object.
#include "engine/ui/BaseEventData.h"

namespace engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
