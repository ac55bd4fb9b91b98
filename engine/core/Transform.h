#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false (then the local values are kept).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root();
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  // Child by name, or by path "a/b/c" below this transform; none when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Local pose.
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // World pose.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  void SetForward(const Vector3& f);

  // Moves by `translation` given in the object's own axes (Self) or the world's.
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Translate(const Vector3& translation, const Transform* relativeTo);
  // Self multiplies the local rotation on the right; World applies the rotation before the current one.
  void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;

  // Changes whenever this transform or any ancestor changes: consumers compare stamps.
  uint64_t WorldStamp() const { return worldStamp_; }

  // Told of every change of the world pose (this transform's or an ancestor's) as it happens, so a
  // consumer keeps a list of what moved instead of comparing every stamp each frame.
  class Watcher {
   public:
    virtual void TransformChanged(Transform& t) = 0;
    // The transform is being destroyed: the watcher must forget it.
    virtual void TransformGone(Transform& t) = 0;

   protected:
    ~Watcher() = default;
  };
  void AddWatcher(Watcher* w);
  void RemoveWatcher(Watcher* w);

 private:
  friend class GameObject;
  friend class World;
  void MarkChanged();
  void UpdateCache() const;
  void RemoveChild(Transform* child);

  Vector3 localPosition_{};
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<Watcher*> watchers_;
  uint64_t worldStamp_ = 0;

  mutable uint64_t cacheStamp_ = ~0ull;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_ = Quaternion::Identity();
  mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
};

}  // namespace engine
