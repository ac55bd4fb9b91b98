#pragma once
// Base of the shapes that take part in physics. A collider on an object with a Rigidbody moves with
// that body (solid ones form its shape); any other collider is static and follows its transform,
// which may be moved every frame (tweens, animators). A trigger volume reports overlaps instead of
// blocking. The enabled flag and the object's active state add and remove it at run time.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;
template <class T>
class TypeBuilder;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  // The Rigidbody on the same object while both are enabled, else none.
  Rigidbody* AttachedRigidbody() const;
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // World-space box around the collider as physics last placed it.
  Bounds GetBounds() const;

  void OnEnable() override;
  void OnDisable() override;

  // Document fields (set before the collider is enabled).
  static void Reflect(TypeBuilder<Collider>& t);

  // Simulation state, private to the physics module.
  struct Impl;

 protected:
  Collider();
  // The shape as a box in the object's local space (before the object's scale).
  virtual Vector3 LocalCenter() const = 0;
  virtual Vector3 LocalSize() const = 0;
  // Subclasses call this after changing their shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  std::unique_ptr<Impl> impl_;
  bool isTrigger_ = false;
};

}  // namespace engine
