#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//   co_await NextFrame();  co_await Seconds(t);  co_await RealSeconds(t);  co_await Until(pred);
//   co_await EndOfFrame(); co_await someOperation (anything derived from PendingOperation);
//   co_await ChildRoutine(); co_await handle (another running routine).
// A routine started from a behaviour runs at once up to its first wait; every wait resumes no
// earlier than the next frame (EndOfFrame resumes at the end of the current one).
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;

// Something that finishes in the background: resource loads, scene loads, web requests.
class PendingOperation {
 public:
  virtual ~PendingOperation() = default;
  virtual bool IsDone() const = 0;
  virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

struct RoutineState;

// A handle to a running routine; reads as not running once it finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }
  const std::weak_ptr<RoutineState>& State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

template <class T>
inline constexpr bool IsOperationPtr = false;
template <class T>
inline constexpr bool IsOperationPtr<std::shared_ptr<T>> = std::is_base_of_v<PendingOperation, T>;

struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Predicate, Operation, Child, EndOfFrame };
  Kind kind = Kind::None;
  double until = 0;
  long long afterFrame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<PendingOperation> operation;
  std::weak_ptr<RoutineState> child;
};

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // A member routine of an object (its `this` comes first) never resumes once that object is
    // destroyed, whether or not it was started with an owner.
    template <class Self, class... Args>
    requires std::is_base_of_v<Object, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&&...) : host(self.GetLifeline()) {}

    RoutineWait wait;
    std::shared_ptr<Lifeline> host;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class T>
    requires(!IsOperationPtr<std::remove_cvref_t<T>> && !std::is_same_v<std::remove_cvref_t<T>, Routine> &&
             !std::is_same_v<std::remove_cvref_t<T>, RoutineHandle>) decltype(auto) await_transform(T&& awaitable) {
      return std::forward<T>(awaitable);
    }
    struct OperationAwaiter {
      std::shared_ptr<PendingOperation> op;
      bool await_ready() const { return !op || op->IsDone(); }
      void await_suspend(std::coroutine_handle<promise_type> h);
      void await_resume() const {}
    };
    template <class T>
    requires std::is_base_of_v<PendingOperation, T> OperationAwaiter await_transform(const std::shared_ptr<T>& op) {
      return OperationAwaiter{op};
    }
    struct ChildAwaiter {
      RoutineHandle child;
      bool await_ready() const { return !child.IsRunning(); }
      void await_suspend(std::coroutine_handle<promise_type> h);
      void await_resume() const {}
    };
    ChildAwaiter await_transform(Routine&& child);
    ChildAwaiter await_transform(const RoutineHandle& child) { return ChildAwaiter{child}; }
    Behaviour* owner = nullptr;  // set when started
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_ = nullptr;
};

// Awaitables.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
struct EndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
// Seconds of scaled game time.
struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
// Seconds of real (unscaled) time.
struct RealSeconds {
  double seconds;
  explicit RealSeconds(double s) : seconds(s) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};
// Resumes in the first frame at which the predicate holds (checked from the next frame on).
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const {}
};

// Routines not owned by any behaviour (engine services). They stop only when stopped or finished.
class Routines {
 public:
  static RoutineHandle Start(Routine routine, Behaviour* owner = nullptr);
  static void StopAllOf(const Behaviour* owner);
  static int RunningCount();
};

}  // namespace engine
