/*
 * Keeps every started coroutine in one list and resumes it when its wait is over. Start takes the
 * coroutine handle out of the Routine, lists it and runs it to its first wait. Each await_suspend
 * records in the promise what is waited for and in which frame the wait began; RunRoutines later
 * reads that through Ready and steps the routines that are due. Nothing here locks, so all of it
 * must be called from one thread.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const Logger kLog("Routine");
}  // namespace

struct RoutineState {
  Routine::Handle handle;
  Ref<Behaviour> owner;
  // An empty `owner` can mean that none was given or that it is gone; this flag tells the two
  // apart.
  bool hasOwner = false;
  bool finished = false;
  // Lets Step finish a routine that was stopped while it ran.
  bool stopRequested = false;
  bool running = false;
  long long steppedInPass = 0;  // the last routine pass that ran it

  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

namespace {

std::vector<std::shared_ptr<RoutineState>>& AllRoutines() {
  static std::vector<std::shared_ptr<RoutineState>> all;
  return all;
}

// May be called repeatedly. A coroutine can't have its frame destroyed while it runs, so a routine
// that stops itself is only marked here, and Step calls again once it has suspended.
void Finish(RoutineState& s) {
  s.finished = true;
  if (s.handle && !s.running) {
    s.handle.destroy();
    s.handle = nullptr;
  }
}

// Reads through the handle, so call it only for unfinished routines.
bool OwnerGone(const RoutineState& s) {
  const auto& host = s.handle.promise().host;
  if (host && !host->alive) return true;
  if (!s.hasOwner) return false;
  Behaviour* b = s.owner.Get();
  // An inactive object ends the routine for good; it isn't paused until the object is active
  // again.
  return !b || !b->GetGameObject() || !b->GetGameObject()->ActiveInHierarchy();
}

// Runs the routine until its next wait; finishes it when it returned.
void Step(RoutineState& s) {
  World::CallScope call(s.owner.Get());
  s.running = true;
  s.handle.promise().wait = RoutineWait{};
  s.handle.resume();
  s.running = false;
  // The handle is still valid here even after a stop from inside, because Finish spares the frame
  // while `running` is set.
  if (s.handle.done() || s.stopRequested) Finish(s);
}

// These are the waits that another routine's step can end within the same pass.
bool WaitsOnOther(const RoutineState& s) {
  RoutineWait::Kind k = s.handle.promise().wait.kind;
  return k == RoutineWait::Kind::Child || k == RoutineWait::Kind::Operation;
}

bool Ready(const RoutineState& s, bool endOfFrame) {
  const RoutineWait& w = s.handle.promise().wait;
  // The end-of-frame pass resumes only EndOfFrame waits, and the ordinary pass resumes only the
  // others.
  if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
  if (w.kind == RoutineWait::Kind::EndOfFrame) return false;
  // A wait begun in frame 10 is first looked at in frame 11, even if its condition already holds.
  if (Time::FrameCount() <= w.afterFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameTime:
      return Time::GameTime() >= w.until;
    case RoutineWait::Kind::RealTime:
      return Time::UnscaledTime() >= w.until;
    case RoutineWait::Kind::Predicate:
      return w.predicate();
    case RoutineWait::Kind::Operation:
      return !w.operation || w.operation->IsDone();
    case RoutineWait::Kind::Child: {
      auto c = w.child.lock();
      // An expired pointer means the child's state is gone, so there is nothing left to wait for.
      return !c || c->finished;
    }
    case RoutineWait::Kind::EndOfFrame:
      return false;
  }
  return true;
}

RoutineWait& WaitOf(Routine::Handle h) {
  RoutineWait& w = h.promise().wait;
  w = RoutineWait{};
  w.afterFrame = Time::FrameCount();
  return w;
}

}  // namespace

// Logs instead of rethrowing, so the coroutine reaches its final suspend point. Step then finishes
// it like one that returned, and a routine waiting on it goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    kLog.ErrorF("Routine failed: {}", e.what());
  } catch (...) {
    kLog.Error("Routine failed with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

// Start empties the Routine with Release, so this frees only coroutines that were never started.
Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::OperationAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineWait& w = WaitOf(h);
  w.kind = RoutineWait::Kind::Operation;
  w.operation = op;
}

// The child starts at once with the parent's owner and runs to its first wait. If it ends there,
// await_ready is true and the parent continues without suspending.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{Routines::Start(std::move(child), owner)};
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineWait& w = WaitOf(h);
  w.kind = RoutineWait::Kind::Child;
  w.child = child.State();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  WaitOf(h).kind = RoutineWait::Kind::NextFrame;
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  WaitOf(h).kind = RoutineWait::Kind::EndOfFrame;
}
void Seconds::await_suspend(Routine::Handle h) const {
  RoutineWait& w = WaitOf(h);
  w.kind = RoutineWait::Kind::GameTime;
  // At game time 2.0, Seconds(0.5) waits until 2.5 and resumes in the first ordinary pass at or
  // after that.
  w.until = Time::GameTime() + seconds;
}
void RealSeconds::await_suspend(Routine::Handle h) const {
  RoutineWait& w = WaitOf(h);
  w.kind = RoutineWait::Kind::RealTime;
  w.until = Time::UnscaledTime() + seconds;
}
void Until::await_suspend(Routine::Handle h) {
  RoutineWait& w = WaitOf(h);
  w.kind = RoutineWait::Kind::Predicate;
  w.predicate = std::move(predicate);
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->finished;
}

void RoutineHandle::Stop() const {
  if (auto s = state_.lock()) {
    s->stopRequested = true;
    Finish(*s);
  }
}

// Takes over the coroutine: if the start is refused, the frame is destroyed and the returned
// handle reads as not running.
RoutineHandle Routines::Start(Routine routine, Behaviour* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (h.promise().host && !h.promise().host->alive) {
    h.destroy();
    return {};
  }
  if (owner && (!owner->GetGameObject() || !owner->GetGameObject()->ActiveInHierarchy())) {
    kLog.ErrorF("Routine couldn't be started because the game object '{}' is inactive!", owner->Name());
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = owner;
  s->hasOwner = owner != nullptr;
  // Set before the first step, in which the routine may already pass its owner on to a child.
  h.promise().owner = owner;
  // Listed before the first step, so a StopAllOf call made from inside it finds this routine.
  AllRoutines().push_back(s);
  Step(*s);
  return RoutineHandle(s);
}

// Also ends routines whose owner no longer exists.
void Routines::StopAllOf(const Behaviour* owner) {
  for (auto& s : AllRoutines())
    if (s->hasOwner && (s->owner.Get() == owner || !s->owner)) {
      s->stopRequested = true;
      Finish(*s);
    }
}

int Routines::RunningCount() {
  return static_cast<int>(
      std::count_if(AllRoutines().begin(), AllRoutines().end(), [](auto& s) { return !s->finished; }));
}

void World::RunRoutines(bool endOfFrame) {
  auto& all = AllRoutines();
  // Routines started while walking join at the end and are not yet due (they wait for a later frame).
  // A routine runs at most once per pass. One that waits on another routine or on an operation is
  // looked at again after the others ran, so it resumes in the frame its wait ends, wherever the
  // one it waits on sits in the list.
  static long long passes = 0;
  const long long pass = ++passes;
  bool again = true;
  // If A at index 0 waits on B at index 1 and B ends in the first sweep, the second sweep resumes
  // A. Sweeps end when one steps nothing, which must happen as each routine steps once per pass.
  for (bool first = true; again; first = false) {
    again = false;
    // An index, because a step may start routines and so reallocate the list.
    for (size_t i = 0; i < all.size(); ++i) {
      std::shared_ptr<RoutineState> s = all[i];
      if (s->finished || s->steppedInPass == pass) continue;
      if (OwnerGone(*s)) {
        Finish(*s);
        continue;
      }
      if (!first && !WaitsOnOther(*s)) continue;
      if (!Ready(*s, endOfFrame)) continue;
      s->steppedInPass = pass;
      Step(*s);
      again = !endOfFrame;
    }
  }
  // Erased only after the walk, so the indices stay valid during it.
  std::erase_if(all, [](auto& s) { return s->finished && !s->running; });
}

void ResetRoutines() {
  auto& all = AllRoutines();
  for (auto& s : all) Finish(*s);
  all.clear();
}

}  // namespace engine
