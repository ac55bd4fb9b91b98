#pragma once
// An allocator for large buffers that start as zeros: the memory comes zeroed from calloc (fresh
// pages from the system are zero already) and elements made without a value are left as they are,
// so a page that is mostly never written costs no writes and no page faults for the untouched part.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class ZeroedAllocator {
  static_assert(std::is_trivial_v<T>, "zero bytes must be a valid value");

 public:
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (void* p = std::calloc(n, sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, std::size_t) { std::free(p); }

  // Value-initialisation would write the zeros calloc gave already.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
