#pragma once
// A simulated body. Its shape is the solid colliders on its own object. The transform and the body
// stay in step both ways: at every fixed step a transform moved by the game (Translate, tweens) is
// pushed into the body, keeping its velocity, and after the step the body's pose is written back.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;

// Velocity change per step: Force F·step/m, Acceleration F·step, Impulse F/m, VelocityChange F.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The continuous modes sweep the body between steps so that fast bodies do not pass through thin
// ones; they all map to the same swept test here.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  // Values at or below zero are refused (logged).
  void SetMass(float mass);
  // Linear damping: each step the velocity is divided by (1 + drag·step).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  // A kinematic body is moved only by its transform and MovePosition; switching keeps its place.
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  CollisionDetectionMode GetCollisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  // Radians per second.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& velocity);

  // Applied at the next fixed step; several calls add up.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // The body's pose (equal to the transform's after every step).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Teleports body and transform at once.
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  // Moves there during the next step (a kinematic body pushes what it meets on the way).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  // Document fields (set before the body is enabled).
  static void Reflect(TypeBuilder<Rigidbody>& t);

  // Simulation state, private to the physics module.
  struct Impl;

 private:
  friend class PhysicsWorld;
  std::unique_ptr<Impl> impl_;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
};

}  // namespace engine
