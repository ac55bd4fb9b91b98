#pragma once
// A component with an enabled flag, routines and delayed calls by member function.
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// Identity of a member function, so "cancel pending calls of X" finds exactly X.
struct MethodKey {
  const void* owner = nullptr;
  const std::type_info* type = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class T, class M>
  static MethodKey Of(const T* owner, M method) {
    static_assert(sizeof(M) <= sizeof(bytes), "member pointer too large");
    MethodKey k;
    k.owner = owner;
    k.type = &typeid(M);
    std::memcpy(k.bytes.data(), &method, sizeof(M));
    return k;
  }
  bool operator==(const MethodKey& o) const { return owner == o.owner && *type == *o.type && bytes == o.bytes; }
};

class Behaviour : public Component {
 public:
  bool Enabled() const { return behaviourEnabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const override;

  // Routines run until they finish, are stopped, or this object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Calls method after `delay` seconds of game time (then every `repeat` seconds when > 0).
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleCall(
        MethodKey::Of(static_cast<const T*>(this), method), [this, method] { (static_cast<T*>(this)->*method)(); },
        delay, 0.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float repeat) {
    ScheduleCall(
        MethodKey::Of(static_cast<const T*>(this), method), [this, method] { (static_cast<T*>(this)->*method)(); },
        delay, repeat);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelCalls(MethodKey::Of(static_cast<const T*>(this), method), false);
  }
  void CancelInvoke() { CancelCalls(MethodKey{this, nullptr, {}}, true); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return HasCall(MethodKey::Of(static_cast<const T*>(this), method), false);
  }
  bool IsInvoking() const { return HasCall(MethodKey{this, nullptr, {}}, true); }

 private:
  void ScheduleCall(const MethodKey& key, std::function<void()> call, float delay, float repeat);
  void CancelCalls(const MethodKey& key, bool all);
  bool HasCall(const MethodKey& key, bool all) const;
  // The enabled flag is Component's behaviourEnabled_: the world reads it without a virtual call.
};

}  // namespace engine
