#pragma once
// What a ray cast found.
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Ref<Transform> transform;
  // The body the collider belongs to, or none for a static collider.
  Ref<Rigidbody> rigidbody;
};

}  // namespace engine
