#pragma once
// Sending an event to the handlers of an object, or of the first object up the hierarchy that has
// one. Only active objects and enabled behaviours receive events. A handler may destroy or
// deactivate objects while it runs: the components are collected first and rechecked before each call.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class H>
  static bool CanHandle(const GameObject& go) {
    if (!go.ActiveInHierarchy()) return false;
    for (const auto& c : go.Components())
      if (dynamic_cast<H*>(c.get()) && Receives(*c)) return true;
    return false;
  }

  // Calls f(handler) on every receiving H of the object; true when at least one was called.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& f) {
    if (!go || !go->ActiveInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->Components())
      if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& r : targets) {
      Component* c = r.Get();
      if (!c || !Receives(*c)) continue;
      f(*dynamic_cast<H*>(c));
      any = true;
    }
    return any;
  }

  // The object itself or the nearest ancestor that can handle H; none when there is none.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
      if (CanHandle<H>(*t->GetGameObject())) return t->GetGameObject();
    return nullptr;
  }

  // Sends to the first handler up the hierarchy; returns the object that took it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, f);
    return target;
  }

 private:
  static bool Receives(const Component& c) {
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->IsActiveAndEnabled();
    return c.IsActiveAndEnabled();
  }
};

}  // namespace engine
