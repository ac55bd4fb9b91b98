/*
 * Keeps a tree of transforms that store local values and work out their world pose on demand. The
 * pose setters and SetParent end in MarkChanged, which stamps the whole subtree and tells the
 * watchers at once. UpdateCache recomputes world values only where the cached stamp is out of
 * date. World-space setters convert their input into the parent's space and store the local
 * result. Parent, child and watcher pointers do not own what they point to.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
const Logger kLog("Transform");
// One counter serves all transforms, so a new stamp never equals one that was cached before.
uint64_t lastStamp = 0;

void SetSceneRecursive(Transform* t, Scene* scene, void (*setter)(GameObject*, Scene*)) {
  setter(t->GetGameObject(), scene);
  for (Transform* c : t->Children()) SetSceneRecursive(c, scene, setter);
}
}  // namespace

Transform::Transform() {
  worldStamp_ = ++lastStamp;
}

// Children become roots so that none points at freed memory. The transform does not leave its
// parent's list here; World::DestroyObjectTree does that beforehand.
Transform::~Transform() {
  for (Watcher* w : watchers_) w->TransformGone(*this);
  for (Transform* c : children_) c->parent_ = nullptr;
}

// The stamp changes before the watchers run, so a watcher that reads this transform's world pose
// gets the new one. Children are stamped afterwards, each telling its own watchers. Watchers must
// not be added or removed on this transform from inside the callback, because the loop walks the
// live list.
void Transform::MarkChanged() {
  worldStamp_ = ++lastStamp;
  for (Watcher* w : watchers_) w->TransformChanged(*this);
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::AddWatcher(Watcher* w) {
  watchers_.push_back(w);
}

void Transform::RemoveWatcher(Watcher* w) {
  // Removes every entry for the watcher, even if it was added more than once.
  std::erase(watchers_, w);
}

void Transform::UpdateCache() const {
  // Comparing only the own stamp is enough, because MarkChanged on an ancestor also restamps this
  // transform.
  if (cacheStamp_ == worldStamp_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateCache();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // The parent's matrix applies its scale and rotation too: under an unrotated parent at (10, 0,
    // 0) with scale 2, local (1, 0, 0) ends up at (12, 0, 0).
    worldPosition_ = parent_->localToWorld_.MultiplyPoint3x4(localPosition_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
  }
  cacheStamp_ = worldStamp_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up and down the tree endless.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    kLog.Error("Cannot set the parent of a transform to itself or to one of its children.");
    return;
  }
  // The world pose is only needed when it must stay (document builds keep the local values).
  Vector3 pos, scale;
  Quaternion rot;
  // Read before relinking, since these values depend on the old parent chain.
  if (worldPositionStays) {
    pos = Position();
    rot = Rotation();
    scale = LossyScale();
  }
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    // Joining a parent in another scene moves the whole subtree to that scene. Detaching to no
    // parent leaves the scene as it is.
    Scene* scene = parent_->GetGameObject()->GetScene();
    if (scene != GetGameObject()->GetScene())
      SetSceneRecursive(this, scene, [](GameObject* g, Scene* s) { g->scene_ = s; });
  }
  if (worldPositionStays) {
    Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3(1, 1, 1);
    // A world scale of 4 under a parent scale of 2 becomes a local 2. A parent axis of zero gives
    // 0 instead of a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = Vector3(div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z));
    MarkChanged();
    SetPositionAndRotation(pos, rot);
  } else {
    MarkChanged();
  }
  GetGameObject()->RefreshActiveInHierarchy();
  for (auto& c : GetGameObject()->Components()) c->OnTransformParentChanged();
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    kLog.ErrorF("Transform child out of bounds: {} of {}", index, ChildCount());
    return nullptr;
  }
  return children_[index];
}

// Goes down one level per path part and takes the first child with that name, without trying later
// ones: if two children are called "a" and only the second holds "b", then "a/b" finds nothing.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->Name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // Still being at this transform means the path was empty, which counts as not found.
  return const_cast<Transform*>(t == this ? nullptr : t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return GetGameObject()->GetScene() ? 0 : 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The index counts the siblings without this one, as it was just taken out. In A, B, C, moving A
  // to 2 gives B, C, A, and any larger index is clamped to the same place. SetAsLastSibling relies
  // on that clamp.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, so the loop needs its own copy.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalizing stops rounding errors from building up when rotations are multiplied again and
  // again.
  localRotation_ = q.Normalized();
  MarkChanged();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkChanged();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = q.Normalized();
  MarkChanged();
}

Vector3 Transform::Position() const {
  UpdateCache();
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}

Quaternion Transform::Rotation() const {
  UpdateCache();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left: 90 degrees
  // about Y under a parent turned 30 about Y stores 60.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q).Normalized();
  MarkChanged();
}

Vector3 Transform::LossyScale() const {
  Vector3 s = localScale_;
  // Multiplies the scales axis by axis and ignores rotation, so under rotated parents with uneven
  // scale it only approximates the real shape.
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::SetForward(const Vector3& f) {
  SetRotation(Quaternion::LookRotation(f, Vector3::Up()));
}

// The Self case turns the offset by rotation alone, so the object's scale does not change the
// distance moved.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World)
    SetPosition(Position() + translation);
  else
    SetPosition(Position() + TransformDirection(translation));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
  SetPosition(Position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
  Quaternion r = Quaternion::Euler(eulerAngles);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * Rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  Quaternion r = Quaternion::AngleAxis(angle, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion r = Quaternion::AngleAxis(angle, axis);
  // Swings the offset from the point and turns the object by the same rotation: from (2, 0, 0),
  // half a turn about the Y axis through (1, 0, 0) ends at the origin.
  SetPositionAndRotation(point + r * (Position() - point), r * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  SetRotation(Quaternion::LookRotation(worldPosition - Position(), worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  UpdateCache();
  return localToWorld_.MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return WorldToLocalMatrix().MultiplyPoint3x4(p);
}

// Undoes rotation only, so length is kept; InverseTransformVector undoes scale as well.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return Quaternion::Inverse(Rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  UpdateCache();
  return localToWorld_.MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return WorldToLocalMatrix().MultiplyVector(v);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  UpdateCache();
  return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
  // Inverted anew on each call, so code that converts many points should fetch the matrix once.
  return LocalToWorldMatrix().Inverse();
}

}  // namespace engine
