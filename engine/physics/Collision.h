#pragma once
// A contact between two colliders, as handed to OnCollisionEnter/OnCollisionExit of the components
// on one of the two objects: "other" is always the collider of the other object.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

class Collision {
 public:
  Collider* GetCollider() const { return collider_.Get(); }
  // The other collider's body, none for a static collider.
  Rigidbody* GetRigidbody() const { return rigidbody_.Get(); }
  GameObject* GetGameObject() const;
  Transform* GetTransform() const;
  // Empty for an exit.
  const std::vector<ContactPoint>& Contacts() const { return contacts_; }
  int ContactCount() const { return static_cast<int>(contacts_.size()); }
  const ContactPoint& GetContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }
  // Velocity of the other object minus that of this one, taken before the step that made the contact.
  Vector3 RelativeVelocity() const { return relativeVelocity_; }

 private:
  friend class PhysicsWorld;
  Ref<Collider> collider_;
  Ref<Rigidbody> rigidbody_;
  std::vector<ContactPoint> contacts_;
  Vector3 relativeVelocity_;
};

}  // namespace engine
