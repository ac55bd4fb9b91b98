#pragma once
// A handle to an object that reads as none once the object is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit like a pointer
  Ref(T* object) {        // NOLINT
    if (object) {
      ptr_ = object;
      lifeline_ = object->GetLifeline();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const { return lifeline_ && lifeline_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT

  // True when the handle was set to an object, whether or not it still lives.
  bool WasSet() const { return ptr_ != nullptr; }
  void Reset() {
    ptr_ = nullptr;
    lifeline_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifeline> lifeline_;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.Get() == b.Get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.Get() == nullptr;
}

// Handle to a derived type when the object is one, none otherwise.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine
