/*
 * Reaches the other object through the stored collider reference, and gives null when that
 * reference is empty.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject* Collision::GetGameObject() const {
  return collider_ ? collider_->GetGameObject() : nullptr;
}
Transform* Collision::GetTransform() const {
  return collider_ ? collider_->GetTransform() : nullptr;
}

}  // namespace engine
