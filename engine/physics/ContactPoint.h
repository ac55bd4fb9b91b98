#pragma once
// One point where two colliders touch, seen from the object receiving the callback.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct ContactPoint {
  Vector3 point;
  // Points out of the other collider, towards this object.
  Vector3 normal;
  // Negative while the two overlap.
  float separation = 0;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

}  // namespace engine
