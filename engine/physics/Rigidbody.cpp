/*
 * Keeps the settings of a body and passes changes on to PhysicsWorld, which owns the stepping.
 * While the body is in the world, velocity and pose are read from the Bullet body; otherwise they
 * come from the stored values and the transform. Forces, torques and move targets are not applied
 * at once but gathered in Impl for the next step. Teleports and velocity changes take effect
 * immediately.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "PhysicsWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
const Logger kLog("Physics");
}  // namespace
namespace {

btVector3 ToBt(const Vector3& v) {
  return btVector3(v.x, v.y, v.z);
}
Vector3 FromBt(const btVector3& v) {
  return Vector3(v.x(), v.y(), v.z());
}
bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>(this)) {}

Rigidbody::~Rigidbody() {
  // Impl is freed with this object, so the world must drop it first.
  if (impl_->registered) PhysicsWorld::Get().RemoveBody(*impl_);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().AddBody(*impl_);
}
void Rigidbody::OnDisable() {
  PhysicsWorld::Get().RemoveBody(*impl_);
}

void Rigidbody::SetMass(float mass) {
  // Written as !(mass > 0) so that NaN, which fails every ordered comparison, is refused as well.
  if (!(mass > 0) || !std::isfinite(mass)) {
    kLog.ErrorF("Rigidbody mass must be positive and finite, got {}; kept {}.", mass, mass_);
    return;
  }
  mass_ = mass;
  PhysicsWorld::Get().BodyChanged(*impl_);
}

void Rigidbody::SetDrag(float drag) {
  // Unlike a bad mass, a negative, NaN or infinite drag is not refused but becomes 0, without a
  // log entry.
  drag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  PhysicsWorld::Get().BodyChanged(*impl_);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0;
  PhysicsWorld::Get().BodyChanged(*impl_);
}

void Rigidbody::SetUseGravity(bool use) {
  // An unchanged value returns before BodyChanged(), sparing the world an update. The mass and
  // drag setters have no such shortcut.
  if (use == useGravity_) return;
  useGravity_ = use;
  PhysicsWorld::Get().BodyChanged(*impl_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // Clears the stored velocities, so that an old speed is not left in them for when the body turns
  // dynamic again.
  if (kinematic) impl_->velocity = impl_->angularVelocity = Vector3::Zero();
  PhysicsWorld::Get().BodyChanged(*impl_);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == detection_) return;
  detection_ = mode;
  PhysicsWorld::Get().BodyChanged(*impl_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  PhysicsWorld::Get().BodyChanged(*impl_);
}

Vector3 Rigidbody::Velocity() const {
  // The simulation changes the velocity at each step, so the stored copy is only good while the
  // body is out of the world.
  return impl_->inWorld ? FromBt(impl_->body->getLinearVelocity()) : impl_->velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) {
    kLog.Error("Rigidbody velocity must be finite; ignored.");
    return;
  }
  // Tested after the finite check, so a bad value is logged for a kinematic body too, while a good
  // one is dropped silently.
  if (isKinematic_) return;
  impl_->velocity = velocity;
  if (impl_->inWorld) {
    // Bullet does not move a sleeping body, so a new velocity needs the activate() call to show
    // any effect.
    impl_->body->setLinearVelocity(ToBt(velocity));
    impl_->body->activate(true);
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return impl_->inWorld ? FromBt(impl_->body->getAngularVelocity()) : impl_->angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!Finite(velocity)) {
    kLog.Error("Rigidbody angular velocity must be finite; ignored.");
    return;
  }
  if (isKinematic_) return;
  impl_->angularVelocity = velocity;
  if (impl_->inWorld) {
    impl_->body->setAngularVelocity(ToBt(velocity));
    impl_->body->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force)) {
    kLog.Error("AddForce: the force must be finite; ignored.");
    return;
  }
  // Each mode has its own sum because mass and step length enter differently. With mass 2, step
  // 0.02 and force 10, the velocity changes by 0.1 for Force, 0.2 for Acceleration, 5 for Impulse
  // and 10 for VelocityChange.
  switch (mode) {
    case ForceMode::Force:
      impl_->addForce += force;
      break;
    case ForceMode::Acceleration:
      impl_->addAcceleration += force;
      break;
    case ForceMode::Impulse:
      impl_->addImpulse += force;
      break;
    case ForceMode::VelocityChange:
      impl_->addVelocity += force;
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Finite(torque)) {
    kLog.Error("AddTorque: the torque must be finite; ignored.");
    return;
  }
  // Kept apart by mode as in AddForce(), in separate angular sums.
  switch (mode) {
    case ForceMode::Force:
      impl_->addTorque += torque;
      break;
    case ForceMode::Acceleration:
      impl_->addAngularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      impl_->addAngularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      impl_->addAngularVelocity += torque;
      break;
  }
}

Vector3 Rigidbody::Position() const {
  // Bullet puts a body's origin at its centre of mass, so the object's pivot is asked of
  // PhysicsWorld.
  if (impl_->inWorld) return PhysicsWorld::Pivot(*impl_);
  return GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
  if (impl_->inWorld) {
    btQuaternion q = impl_->body->getWorldTransform().getRotation();
    return Quaternion(q.x(), q.y(), q.z(), q.w());
  }
  return GetTransform()->Rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
  // A teleport sets the full pose, so the current rotation is passed along to keep it.
  PhysicsWorld::Get().TeleportBody(*impl_, position, Rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  PhysicsWorld::Get().TeleportBody(*impl_, Position(), rotation.Normalized());
}

void Rigidbody::MovePosition(const Vector3& position) {
  // The flag marks a pending target, since any position, zero included, is a valid one. A second
  // call before the step replaces the first, where forces would add up.
  impl_->hasMovePosition = true;
  impl_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  impl_->hasMoveRotation = true;
  // Normalized because only a unit quaternion is a pure rotation.
  impl_->moveRotation = rotation.Normalized();
}

void Rigidbody::Sleep() {
  if (!impl_->inWorld || isKinematic_) return;
  // Velocities are cleared first, so the body does not resume its old motion when woken.
  impl_->body->setLinearVelocity(btVector3(0, 0, 0));
  impl_->body->setAngularVelocity(btVector3(0, 0, 0));
  impl_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (impl_->inWorld && !isKinematic_) impl_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // Bullet still counts a body that merely wants to deactivate as active, so this turns true only
  // once it really sleeps. Kinematic bodies and those out of the world report false.
  return impl_->inWorld && !isKinematic_ && !impl_->body->isActive();
}

}  // namespace engine
