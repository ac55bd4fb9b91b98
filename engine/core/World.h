#pragma once
// Owns every scene object and drives the lifecycle calls. The frame loop (FrameLoop.h) calls the
// Run* passes in its written order; nothing is freed while a pass walks its lists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene;

class World {
 public:
  static World& Get();

  GameObject* CreateObject(std::string name, Scene* scene);
  template <class F>
  void ForEachObject(F&& f) const {
    for (size_t i = 0; i < objects_.size(); ++i)
      if (GameObject* g = objects_[i].get(); g && !g->destroyQueued_) f(*g);
  }
  int ObjectCount() const { return liveObjects_; }

  // While a batch is open, Awake/OnEnable of new objects wait until the outermost batch closes,
  // so that a document's objects all exist before the first Awake.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool Batching() const { return batchDepth_ > 0; }

  // Lifecycle entry points used by GameObject and Behaviour.
  void ComponentAdded(Component* c);
  void ActiveChanged(GameObject* g, bool nowActive);
  void EnabledChanged(Behaviour* b, bool nowEnabled);

  // Passes of the frame.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunGui();
  void RunDelayedCalls();
  void RunRoutines(bool endOfFrame);
  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Destruction.
  void QueueDestroy(Object* object, double atGameTime);
  void FlushDestroyed();
  void DestroyNow(Object* object);
  // Destroys every object of a scene except those of `keep` (used by scene loads and resets).
  void DestroyScene(Scene* scene);
  void DestroyAll();

  // Delayed calls by member function (Behaviour::Invoke).
  void ScheduleCall(Behaviour* owner, const MethodKey& key, std::function<void()> call, double due, float repeat);
  void CancelCalls(const MethodKey& key, bool allOfOwner);
  bool HasCall(const MethodKey& key, bool allOfOwner) const;

  // Marks a call from the engine into game code (into component `c`, or none) while it lives.
  // Objects destroyed during such a call are dead at once but freed only when the outermost call
  // returns, so code that destroys its own object may still finish its method.
  class CallScope {
   public:
    explicit CallScope(Component* c);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
  };
  // The component whose callback runs now (the innermost one), or none.
  Component* Caller() const;

 private:
  World() = default;
  void Activate(Component* c);
  // Puts an awoken, unstarted component back among those due to start.
  void QueueStart(Component* c);
  void Deactivate(Component* c);
  void DestroyObjectTree(GameObject* g);
  void DestroyComponent(Component* c);
  void Compact();
  // Calls `call` on each started, active and enabled component of a per-callback list.
  template <class Call>
  void WalkCallList(int list, Call call);
  void FreeDestroyed();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_;    // awoken components, in the order they woke
  std::vector<Component*> pendingStart_;  // awoken, not started, and perhaps able to start now
  std::vector<std::pair<Component*, std::shared_ptr<Lifeline>>> dueStarts_;  // kept for its capacity
  uint64_t wakeCount_ = 0;
  // Awoken components whose type may override FixedUpdate, Update, LateUpdate, OnGUI; in the
  // order they woke. A component leaves a list the first time its callback turns out the default.
  std::vector<Component*> callLists_[Component::kCallLists];
  std::vector<GameObject*> batchObjects_;
  int batchDepth_ = 0;
  int liveObjects_ = 0;
  bool needsCompact_ = false;
  int walking_ = 0;                  // >0 while a pass walks the lists
  std::vector<Component*> callers_;  // open CallScopes, innermost last
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;

  struct Pending {
    Object* object;
    std::shared_ptr<Lifeline> lifeline;
    double at;
  };
  std::vector<Pending> destroyQueue_;
  std::vector<Pending> dueDestroys_;  // kept for its capacity

  struct DelayedCall {
    Ref<Behaviour> owner;
    MethodKey key;
    std::function<void()> call;
    double due;
    float repeat;
    bool cancelled;
  };
  std::vector<DelayedCall> calls_;
};

}  // namespace engine
