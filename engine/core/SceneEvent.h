#pragma once
// An event authored in a scene document: persistent calls (target, method by name, optional
// argument) followed by listeners added at run time.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

struct PersistentCall {
  using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
  Ref<Object> target;
  std::string method;
  Argument argument;
  // Bound by the document reader through the target type's method list.
  std::function<void()> call;
};

class SceneEvent {
 public:
  std::vector<PersistentCall> persistentCalls;

  EventToken AddListener(std::function<void()> fn) { return listeners_.Add(std::move(fn)); }
  template <class T>
  EventToken AddListener(T* owner, void (T::*method)()) {
    return listeners_.Add(owner, method);
  }
  bool RemoveListener(EventToken token) { return listeners_.Remove(token); }
  template <class T>
  bool RemoveListener(T* owner, void (T::*method)()) {
    return listeners_.Remove(owner, method);
  }
  void RemoveAllListeners() { listeners_.RemoveAll(); }
  int ListenerCount() const { return listeners_.Count(); }

  // Calls whose target has been destroyed are skipped.
  void Invoke() const {
    std::vector<std::function<void()>> calls;
    for (const PersistentCall& c : persistentCalls)
      if (c.call && (!c.target.WasSet() || c.target)) calls.push_back(c.call);
    for (auto& c : calls) c();
    listeners_.Invoke();
  }

 private:
  Event<> listeners_;
};

}  // namespace engine
