#pragma once
// Which part of a transform a timed animation drives. Stored in level documents: never renumber.
#include <cstdint>

namespace Veltor {

enum class AnimationType : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

}  // namespace Veltor
