#pragma once
// Which way a navigation move steps a slider-like control laid out along one axis.
#include "engine/ui/AxisEventData.h"

namespace engine {

// +1 or -1 for a move along `axis` (0 horizontal, 1 vertical), already turned round for a reversed
// control; 0 for a move across it, which navigation takes instead.
inline float MoveAlongAxis(MoveDirection dir, int axis, bool reversed) {
  float sign = 0;
  if (axis == 0 && dir == MoveDirection::Left) sign = -1;
  if (axis == 0 && dir == MoveDirection::Right) sign = 1;
  if (axis == 1 && dir == MoveDirection::Down) sign = -1;
  if (axis == 1 && dir == MoveDirection::Up) sign = 1;
  return reversed ? -sign : sign;
}

}  // namespace engine
