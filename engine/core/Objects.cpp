/*
 * Creates copies of templates and live objects, and passes destruction requests to the World. The
 * Instantiate overloads all go through Place, differing in how the copy is built and whether a
 * pose is given. Live objects need a cloner installed through SetObjectCloner first; without one
 * the copy fails with a logged error and null.
 */
#include "engine/core/Objects.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kLog("Instantiate");

ObjectCloner& Cloner() {
  static ObjectCloner cloner;
  return cloner;
}

// Builds and poses the copy inside one World batch, so the pose is set before EndBatch. Position
// and rotation must be given together, since only position is tested. The result is null when the
// build gave nothing or the copy is no longer alive once the batch has closed.
template <class Build>
GameObject* Place(Build&& build, const Vector3* position, const Quaternion* rotation, Transform* parent) {
  World& w = World::Get();
  w.BeginBatch();
  GameObject* root = build();
  if (root && position) root->GetTransform()->SetPositionAndRotation(*position, *rotation);
  w.EndBatch();
  (void)parent;
  return root && root->IsAlive() ? root : nullptr;
}

// A copy joins its parent's scene, whichever scene is active.
Scene* SceneFor(Transform* parent) {
  return parent ? parent->GetGameObject()->GetScene() : SceneManager::GetActiveScene();
}

}  // namespace

void SetObjectCloner(ObjectCloner cloner) {
  Cloner() = std::move(cloner);
}

GameObject* Instantiate(const Template& original, Transform* parent) {
  return Place([&] { return original.Build(SceneFor(parent), parent); }, nullptr, nullptr, parent);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Place([&] { return original.Build(SceneFor(parent), parent); }, &position, &rotation, parent);
}

static GameObject* Clone(const GameObject& original, Transform* parent) {
  if (!Cloner()) {
    kLog.Error("no object cloner is installed; cannot copy a live object");
    return nullptr;
  }
  return Cloner()(original, SceneFor(parent), parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Place([&] { return Clone(original, parent); }, nullptr, nullptr, parent);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  return Place([&] { return Clone(original, parent); }, &position, &rotation, parent);
}

// Negative delays count as zero: at game time 10, a delay of -2 is due at 10 and one of 1.5 at
// 11.5.
void Destroy(Object* object, float delay) {
  if (!object) return;
  World::Get().QueueDestroy(object, Time::GameTime() + std::max(0.0f, delay));
}

void DestroyImmediate(Object* object) {
  World::Get().DestroyNow(object);
}

}  // namespace engine
