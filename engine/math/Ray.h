#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  constexpr Ray() = default;
  // The direction is normalised here; a zero direction stays zero.
  Ray(Vector3 originIn, Vector3 directionIn) : origin(originIn), direction(directionIn.Normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
