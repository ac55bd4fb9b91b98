/*
 * Forwards enabling, disabling and shape changes to PhysicsWorld, which shares the Impl state with
 * this object. Bounds come from the box stored there while registered, else from the current
 * transform.
 */
#include "engine/physics/Collider.h"

#include "PhysicsWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Collider::Collider() : impl_(std::make_unique<Impl>(this)) {}

Collider::~Collider() {
  // The world must let go of Impl before it is freed with this object.
  if (impl_->registered) PhysicsWorld::Get().RemoveCollider(*impl_);
}

Rigidbody* Collider::AttachedRigidbody() const {
  return impl_->registered ? impl_->body : nullptr;
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  PhysicsWorld::Get().ColliderChanged(*impl_);
}

Bounds Collider::GetBounds() const {
  Vector3 center, half;
  Quaternion rot;
  if (impl_->registered) {
    center = impl_->boxCenter;
    half = impl_->boxHalf;
    rot = impl_->boxRotation;
  } else {
    const Transform* t = GetTransform();
    Vector3 scale = t->LossyScale();
    rot = t->Rotation();
    center = t->Position() + rot * Vector3::Scale(LocalCenter(), scale);
    Vector3 s = Vector3::Scale(LocalSize(), scale);
    // A negative scale or size must not give a negative half extent: size 2 at scale -3 gives 3.
    half = Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)) * 0.5f;
  }
  // Extents of the rotated box along the world axes.
  Vector3 ax = rot * Vector3(half.x, 0, 0), ay = rot * Vector3(0, half.y, 0), az = rot * Vector3(0, 0, half.z);
  // Half extents (1, 1, 1) turned 45 degrees about z reach 0.707 + 0.707 = 1.414 along x and y.
  Vector3 ext(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
  return Bounds(center, ext * 2.0f);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().AddCollider(*impl_);
}
void Collider::OnDisable() {
  PhysicsWorld::Get().RemoveCollider(*impl_);
}
void Collider::ShapeChanged() {
  PhysicsWorld::Get().ColliderChanged(*impl_);
}

}  // namespace engine
