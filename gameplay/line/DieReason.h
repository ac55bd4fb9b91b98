#pragma once
// Why the line dies: what GameOver is told, and what a death trigger authors. Documents write a
// trigger's reason by name, or read it as 0 (water) or 1 (border); a wall hit comes from the line's
// own collisions only.
#include <cstdint>

namespace Veltor {

enum class DieReason : std::int32_t { FallIntoWater = 0, OutOfBorder = 1, HitWall = 2 };

}  // namespace Veltor
