#pragma once
// Ordered listener lists. An invocation calls the listeners present when it began, in the order
// they were added; adding or removing during an invocation is safe and takes effect for the next.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  EventToken Add(std::function<void(Args...)> fn) { return Insert(std::move(fn), MethodKey{}); }
  template <class T>
  EventToken Add(T* owner, void (T::*method)(Args...)) {
    return Insert([owner, method](Args... a) { (owner->*method)(a...); }, MethodKey::Of(owner, method));
  }
  bool Remove(EventToken token) {
    return Erase([&](const Listener& l) { return l.token == token; });
  }
  // Removes one listener added with this owner and method (the last one added, as delegates do).
  template <class T>
  bool Remove(T* owner, void (T::*method)(Args...)) {
    MethodKey k = MethodKey::Of(owner, method);
    return Erase([&](const Listener& l) { return l.key.owner && l.key == k; });
  }
  void RemoveAll() { list_ = std::make_shared<List>(); }
  int Count() const { return static_cast<int>(list_->size()); }
  bool Empty() const { return list_->empty(); }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;
    for (const Listener& l : *snapshot) l.fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Listener {
    EventToken token;
    MethodKey key;
    std::function<void(Args...)> fn;
  };
  using List = std::vector<Listener>;

  EventToken Insert(std::function<void(Args...)> fn, MethodKey key) {
    auto next = std::make_shared<List>(*list_);
    EventToken t = ++lastToken_;
    next->push_back(Listener{t, key, std::move(fn)});
    list_ = std::move(next);
    return t;
  }
  template <class P>
  bool Erase(P pred) {
    auto it = std::find_if(list_->rbegin(), list_->rend(), pred);
    if (it == list_->rend()) return false;
    auto next = std::make_shared<List>(*list_);
    next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
    list_ = std::move(next);
    return true;
  }

  std::shared_ptr<const List> list_ = std::make_shared<List>();
  EventToken lastToken_ = 0;
};

}  // namespace engine
