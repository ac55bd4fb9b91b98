#pragma once
// Creating, destroying and finding scene objects.
#include <functional>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Copies of a template or a live object. Awake and OnEnable of every component of an active copy
// have run when these return. The copy is placed at the template's own pose unless given one.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// How live objects are copied; installed by the data module (copies authored fields).
using ObjectCloner = std::function<GameObject*(const GameObject& original, Scene* scene, Transform* parent)>;
void SetObjectCloner(ObjectCloner cloner);

// Takes effect at the end of the frame, or after `delay` seconds of game time.
void Destroy(Object* object, float delay = 0);
// At once; from inside a callback the memory lives on until the outermost callback returns.
void DestroyImmediate(Object* object);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  World::Get().ForEachObject([&](GameObject& g) {
    if (!includeInactive && !g.ActiveInHierarchy()) return;
    for (auto& c : g.Components())
      if (auto* t = ComponentAs<T>(c.get())) {
        if (includeInactive || c->IsActiveAndEnabled() || !dynamic_cast<Behaviour*>(c.get())) out.push_back(t);
      }
  });
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  World::Get().ForEachObject([&](GameObject& g) {
    if (found || (!includeInactive && !g.ActiveInHierarchy())) return;
    for (auto& c : g.Components())
      if (auto* t = ComponentAs<T>(c.get())) {
        if (includeInactive || c->IsActiveAndEnabled() || !dynamic_cast<Behaviour*>(c.get())) {
          found = t;
          return;
        }
      }
  });
  return found;
}

// Components of type T whose object carries `tag`.
template <class T>
std::vector<T*> FindObjectsOfTypeAndTag(std::string_view tag, bool includeInactive = false) {
  std::vector<T*> out;
  for (T* t : FindObjectsOfType<T>(includeInactive))
    if (t->GetGameObject()->Tag() == tag) out.push_back(t);
  return out;
}

}  // namespace engine
