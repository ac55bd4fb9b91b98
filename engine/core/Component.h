#pragma once
// A component lives on one scene object and receives the lifecycle calls of the frame loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
// Declared by the physics module; components that react to it override the callbacks below.
class Collider;
class Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;
  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // The registered type name used by documents (empty for unregistered types).
  const std::string& TypeName() const { return typeName_; }
  void SetTypeName(std::string name) { typeName_ = std::move(name); }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Whether this component takes part in the frame (Behaviour adds an enabled flag).
  virtual bool IsActiveAndEnabled() const;

  // Lifecycle; see engine/core/FrameLoop.h for when each runs. The defaults of the four per-frame
  // callbacks tell the world that the type leaves them alone, so it stops visiting the component for
  // them: an override never calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { Unused(kCallUpdate); }
  virtual void LateUpdate() { Unused(kCallLateUpdate); }
  virtual void FixedUpdate() { Unused(kCallFixedUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnGUI() { Unused(kCallGui); }
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // Called when the transform of the object (or a parent) changed parent.
  virtual void OnTransformParentChanged() {}

 protected:
  Component();

 protected:
  // Kept by Behaviour, so the world reads "enabled" without a virtual call.
  bool behaviourEnabled_ = true;

 private:
  friend class GameObject;
  friend class World;
  enum : uint8_t { kCallFixedUpdate = 1, kCallUpdate = 2, kCallLateUpdate = 4, kCallGui = 8 };
  static constexpr int kCallLists = 4;
  void Unused(uint8_t call) { unusedCalls_ |= call; }

  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyQueued_ = false;
  bool inUpdateList_ = false;
  size_t updateIndex_ = 0;  // slot in the world's update list
  size_t startIndex_ = 0;   // slot in the world's pending-start list
  bool pendingStart_ = false;
  uint64_t wakeOrder_ = 0;   // when it woke, among all components
  uint8_t unusedCalls_ = 0;  // per-frame callbacks seen to be the defaults
  // Slot in each of the world's per-callback lists, or kNoSlot.
  static constexpr uint32_t kNoSlot = ~0u;
  uint32_t callSlot_[kCallLists] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
};

// The component as a T, or none. A final T is matched by its exact type: much cheaper than a cast
// that searches every base of the component's class, and lookups run for many components a frame.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T>)
    return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

}  // namespace engine
