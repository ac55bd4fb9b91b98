#pragma once
// An object's own axis for the spinners. Stored in level documents: never renumber.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace Veltor {

enum class Axis : std::int32_t { x = 0, y = 1, z = 2 };

// The unit vector of the axis; unknown values give z.
inline engine::Vector3 AxisVector(Axis axis) {
  switch (axis) {
    case Axis::x:
      return engine::Vector3::Right();
    case Axis::y:
      return engine::Vector3::Up();
    default:
      return engine::Vector3::Forward();
  }
}

}  // namespace Veltor
