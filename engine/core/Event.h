#pragma once
// Ordered listener lists. An invocation calls the listeners present when it began, in the order
// they were added; adding or removing during an invocation is safe and takes effect for the next.
// A listener added as (owner, method) is skipped once its owner object is destroyed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  EventToken Add(std::function<void(Args...)> fn) { return Insert(std::move(fn), MethodKey{}); }
  template <class T>
  EventToken Add(T* owner, void (T::*method)(Args...)) {
    std::shared_ptr<Lifeline> life;
    if constexpr (std::is_base_of_v<Object, T>) {
      if (!owner || !owner->IsAlive()) {
        Logger("Event").Error("A listener's owner is missing or destroyed; not added");
        return 0;
      }
      life = owner->GetLifeline();
    } else if (!owner) {
      Logger("Event").Error("A listener's owner is missing or destroyed; not added");
      return 0;
    }
    return Insert([owner, method](Args... a) { (owner->*method)(a...); }, MethodKey::Of(owner, method),
                  std::move(life));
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
    for (const Listener& l : *snapshot)
      if (!l.owner || l.owner->alive) l.fn(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Listener {
    EventToken token;
    MethodKey key;
    std::function<void(Args...)> fn;
    std::shared_ptr<Lifeline> owner;  // none for plain functions
  };
  using List = std::vector<Listener>;

  EventToken Insert(std::function<void(Args...)> fn, MethodKey key, std::shared_ptr<Lifeline> owner = nullptr) {
    auto next = std::make_shared<List>(*list_);
    EventToken t = ++lastToken_;
    next->push_back(Listener{t, key, std::move(fn), std::move(owner)});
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
