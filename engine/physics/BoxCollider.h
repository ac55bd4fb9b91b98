#pragma once
// A box given by its centre and size in the object's local space; the object's scale applies.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  static void Reflect(TypeBuilder<BoxCollider>& t);

  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& center);
  Vector3 Size() const { return size_; }
  // Negative sizes count as their magnitude.
  void SetSize(const Vector3& size);

 protected:
  Vector3 LocalCenter() const override { return center_; }
  Vector3 LocalSize() const override { return size_; }

 private:
  Vector3 center_{0, 0, 0};
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
