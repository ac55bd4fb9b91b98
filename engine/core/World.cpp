/*
 * Owns the game objects and takes their components through waking, starting, per-frame calls and
 * destruction. The first activation puts a component into the update list, its call lists and the
 * start queue, which the Run methods then work through. Removal during a walk only empties a slot,
 * and Compact closes the gaps once no walk is running. Destroyed objects and components are marked
 * dead at once but stay in memory until the outermost CallScope ends, because their own code may
 * still be running.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
const Logger kDestroyLog("Destroy");
}  // namespace

World& World::Get() {
  // Never destroyed: at exit, components would reach module statics that are already gone. The
  // program ends its world with FrameLoop::ResetWorld() while everything still exists.
  static World* world = new World;
  return *world;
}

GameObject* World::CreateObject(std::string name, Scene* scene) {
  if (!scene) scene = SceneManager::GetActiveScene();
  auto* g = new GameObject(std::move(name), scene);
  // The stored index lets DestroyObjectTree reach the owning slot without a search; Compact
  // renumbers it.
  g->worldIndex_ = objects_.size();
  objects_.emplace_back(g);
  ++liveObjects_;
  // Inside a batch nothing wakes yet, so that every Awake finds the whole batch built.
  if (batchDepth_ > 0) {
    g->inBatch_ = true;
    batchObjects_.push_back(g);
  }
  return g;
}

void World::EndBatch() {
  // Batches nest, and only the outermost end wakes the objects.
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> batch;
  batch.swap(batchObjects_);
  // Objects destroyed while the batch was open left a null slot.
  std::erase(batch, nullptr);
  // An Awake may destroy an object later in the batch, and its memory may be freed before its
  // turn. The shared lifeline outlives the object, so it is asked before the raw pointer is used.
  std::vector<std::shared_ptr<Lifeline>> lives;
  lives.reserve(batch.size());
  for (GameObject* g : batch) {
    // Cleared for the whole batch before any Awake runs, so a batch opened by an Awake can
    // register the same objects again.
    g->inBatch_ = false;
    lives.push_back(g->GetLifeline());
  }
  for (size_t i = 0; i < batch.size(); ++i) {
    if (!lives[i]->alive || !batch[i]->ActiveInHierarchy()) continue;
    // Components added by an Awake are woken by AddComponent itself; walk by index.
    auto& comps = batch[i]->components_;
    for (size_t k = 0; k < comps.size() && lives[i]->alive; ++k) Activate(comps[k].get());
  }
}

void World::ComponentAdded(Component* c) {
  if (batchDepth_ > 0) {
    GameObject* g = c->GetGameObject();
    // An older object that gains a component joins the batch once. EndBatch then activates all its
    // components, and Activate skips the steps that the awake ones already had.
    if (!g->inBatch_) {
      g->inBatch_ = true;
      batchObjects_.push_back(g);
    }
    return;
  }
  if (c->GetGameObject()->ActiveInHierarchy()) Activate(c);
}

// Runs Awake once, then OnEnable if the component is enabled, and leaves Start to RunStarts.
// Calling it again is harmless, as each step is guarded by its own flag. The transform itself
// never takes part.
void World::Activate(Component* c) {
  if (c->destroyQueued_ || c == c->GetGameObject()->GetTransform()) return;
  auto life = c->GetLifeline();
  if (!c->awoken_) {
    // Set before the call, so an Awake that triggers another activation does not run twice.
    c->awoken_ = true;
    c->inUpdateList_ = true;
    c->updateIndex_ = updateList_.size();
    updateList_.push_back(c);
    // A set bit in unusedCalls_ keeps the component out of that list: with bits 0 and 2 set it
    // joins only lists 1 and 3.
    for (int k = 0; k < Component::kCallLists; ++k)
      if (!(c->unusedCalls_ & (1u << k))) {
        c->callSlot_[k] = static_cast<uint32_t>(callLists_[k].size());
        callLists_[k].push_back(c);
      }
    c->wakeOrder_ = ++wakeCount_;
    c->pendingStart_ = true;
    c->startIndex_ = pendingStart_.size();
    pendingStart_.push_back(c);
    CallScope call(c);
    c->Awake();
    // Awake may have destroyed the component or deactivated its object; OnEnable must not follow
    // then.
    if (!life->alive || !c->GetGameObject()->ActiveInHierarchy()) return;
  } else {
    QueueStart(c);
  }
  auto* b = dynamic_cast<Behaviour*>(c);
  // The flag pairs each OnEnable with one OnDisable. Components that are not behaviours have no
  // enabled switch and count as enabled.
  if (!c->enableCalled_ && (!b || b->Enabled())) {
    c->enableCalled_ = true;
    CallScope call(c);
    c->OnEnable();
  }
}

void World::Deactivate(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    // The null entry holds back freeing during the call but names no component, so Caller() keeps
    // reporting the one whose code led here.
    CallScope call(nullptr);
    c->OnDisable();
  }
}

void World::ActiveChanged(GameObject* g, bool nowActive) {
  // EndBatch reads the active state when it wakes the object, so changes before that need no
  // calls.
  if (batchDepth_ > 0 && g->inBatch_) return;
  auto life = g->GetLifeline();
  auto& comps = g->components_;
  for (size_t k = 0; k < comps.size() && life->alive; ++k) {
    Component* c = comps[k].get();
    if (nowActive) {
      // Checked for each component, because an earlier Awake or OnEnable may have switched the
      // object off again.
      if (g->ActiveInHierarchy()) Activate(c);
    } else {
      Deactivate(c);
      // Deactivating the object stops its routines, whereas disabling just the behaviour in
      // EnabledChanged leaves them running.
      if (auto* b = dynamic_cast<Behaviour*>(c)) Routines::StopAllOf(b);
    }
  }
}

void World::EnabledChanged(Behaviour* b, bool nowEnabled) {
  // Not on an object yet: adding it wakes it with the flag it has then.
  if (!b->GetGameObject() || !b->GetGameObject()->ActiveInHierarchy()) return;
  if (nowEnabled) QueueStart(b);
  if (batchDepth_ > 0) return;
  if (nowEnabled)
    Activate(b);
  else
    Deactivate(b);
}

void World::QueueStart(Component* c) {
  if (!c->awoken_ || c->started_ || c->pendingStart_ || c->destroyQueued_) return;
  // In the order the components woke, as if it had waited in the list all along.
  size_t at = pendingStart_.size();
  while (at > 0 && (!pendingStart_[at - 1] || pendingStart_[at - 1]->wakeOrder_ > c->wakeOrder_)) --at;
  // With wake orders 3 and 8 waiting, a component of order 5 goes between them.
  pendingStart_.insert(pendingStart_.begin() + static_cast<std::ptrdiff_t>(at), c);
  c->pendingStart_ = true;
  // Entries behind the new one moved up by one, and DestroyComponent finds its slot through this
  // index.
  for (size_t i = at; i < pendingStart_.size(); ++i)
    if (pendingStart_[i]) pendingStart_[i]->startIndex_ = i;
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // Components that cannot start yet leave the list; activation or enabling brings them back
  // (QueueStart), so waiting ones cost nothing per frame.
  std::vector<std::pair<Component*, std::shared_ptr<Lifeline>>> due;
  due.swap(dueStarts_);
  for (Component* c : pendingStart_) {
    if (!c) continue;
    c->pendingStart_ = false;
    if (c->IsActiveAndEnabled()) due.emplace_back(c, c->GetLifeline());
  }
  // The queue is empty before the first Start runs, so components woken by a Start wait for the
  // next RunStarts.
  pendingStart_.clear();
  ++walking_;
  for (auto& [c, life] : due) {
    // A Start may destroy a component that is due after it.
    if (!life->alive || c->destroyQueued_) continue;
    c->started_ = true;
    CallScope call(c);
    c->Start();
  }
  --walking_;
  due.clear();
  if (dueStarts_.empty()) dueStarts_.swap(due);
}

namespace {

// What IsActiveAndEnabled answers, without its virtual calls.
bool RunsInFrame(const Component* c) {
  // Leaves out the enabled flag, which WalkCallList tests itself.
  return c->IsAlive() && c->GetGameObject() && c->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

// Calls one callback on each started, enabled and active component of a list. The raised walking_
// count keeps Compact from shifting slots under the index. Components woken during the walk are
// reached too, but are skipped until their Start has run.
template <class Call>
void World::WalkCallList(int list, Call call) {
  const auto bit = static_cast<uint8_t>(1u << list);
  std::vector<Component*>& v = callLists_[list];
  ++walking_;
  // By index: a callback may wake components, which join the end of the list.
  for (size_t i = 0; i < v.size(); ++i) {
    Component* c = v[i];
    if (!c || !c->started_ || !c->behaviourEnabled_ || !RunsInFrame(c)) continue;
    // Keeps the component's memory until the end of this pass, so unusedCalls_ can be read even if
    // the call destroyed it.
    CallScope scope(c);
    call(c);
    // If the bit was set during the call, the component drops out of this list. Activate fills the
    // lists only on first waking, so it does not come back by being enabled again.
    if (c->unusedCalls_ & bit) {
      v[i] = nullptr;
      c->callSlot_[list] = Component::kNoSlot;
      needsCompact_ = true;
    }
  }
  --walking_;
}

void World::RunFixedUpdate() {
  WalkCallList(0, [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() {
  WalkCallList(1, [](Component* c) { c->Update(); });
}
void World::RunLateUpdate() {
  WalkCallList(2, [](Component* c) { c->LateUpdate(); });
}
void World::RunGui() {
  WalkCallList(3, [](Component* c) { c->OnGUI(); });
}

// Uses the update list, which holds every awake component, so those whose Start has not run yet
// are told as well.
void World::BroadcastFocus(bool focused) {
  ++walking_;
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->IsActiveAndEnabled()) {
      CallScope call(c);
      c->OnApplicationFocus(focused);
    }
  --walking_;
}
void World::BroadcastPause(bool paused) {
  ++walking_;
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->IsActiveAndEnabled()) {
      CallScope call(c);
      c->OnApplicationPause(paused);
    }
  --walking_;
}
void World::BroadcastQuit() {
  ++walking_;
  // Quit also reaches disabled and inactive components; having been awake is enough.
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->awoken_) {
      CallScope call(c);
      c->OnApplicationQuit();
    }
  --walking_;
}

void World::RunDelayedCalls() {
  double now = Time::GameTime();
  bool any = false;
  // The size is read each time, so a call scheduled by another one runs in this same pass if it is
  // already due.
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].cancelled || calls_[i].due > now) continue;
    if (!calls_[i].owner) {
      calls_[i].cancelled = true;
      any = true;
      continue;
    }
    // Taken out while it runs (the call may schedule more and move the vector); a repeating one
    // goes back afterwards. Moved, not copied, so a call allocates nothing.
    std::function<void()> call = std::move(calls_[i].call);
    // The next due time counts from the old one, not from now, so the rhythm does not drift: due
    // at 1.0 with repeat 0.5 and run at 1.2, it is next due at 1.5. An entry runs at most once per
    // pass.
    const bool repeats = calls_[i].repeat > 0;
    if (repeats)
      calls_[i].due += calls_[i].repeat;
    else
      calls_[i].cancelled = true;
    any = true;
    {
      CallScope scope(calls_[i].owner.Get());
      call();
    }
    // The call may have emptied the list through DestroyAll, hence the bounds check. If it
    // cancelled itself, the flag is still set and the entry is erased below.
    if (repeats && i < calls_.size()) calls_[i].call = std::move(call);
  }
  if (any) std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void World::ScheduleCall(Behaviour* owner, const MethodKey& key, std::function<void()> call, double due, float repeat) {
  calls_.push_back(DelayedCall{Ref<Behaviour>(owner), key, std::move(call), due, repeat, false});
}

// Only marks the entries, because this may be called from inside RunDelayedCalls, where erasing
// would shift the indices. Marked entries are erased at the end of a pass there.
void World::CancelCalls(const MethodKey& key, bool allOfOwner) {
  for (auto& c : calls_)
    if (allOfOwner ? c.key.owner == key.owner : c.key == key) c.cancelled = true;
}

bool World::HasCall(const MethodKey& key, bool allOfOwner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !c.cancelled && (allOfOwner ? c.key.owner == key.owner : c.key == key);
  });
}

void World::QueueDestroy(Object* object, double atGameTime) {
  if (!object || !object->IsAlive()) return;
  // The lifeline tells FlushDestroyed whether the object was already destroyed some other way,
  // without touching the pointer.
  destroyQueue_.push_back(Pending{object, object->GetLifeline(), atGameTime});
}

void World::FlushDestroyed() {
  if (destroyQueue_.empty()) {
    Compact();
    return;
  }
  double now = Time::GameTime();
  // The due ones leave the queue first: destroying them may queue more. The vectors keep their
  // capacity, so a frame with a timed destroy still pending allocates nothing.
  std::vector<Pending> due;
  due.swap(dueDestroys_);
  // The predicate also collects: each due entry is copied to the local list as it leaves the
  // queue.
  std::erase_if(destroyQueue_, [&](const Pending& p) {
    if (p.at > now) return false;
    due.push_back(p);
    return true;
  });
  for (auto& p : due)
    if (p.lifeline->alive) DestroyNow(p.object);
  due.clear();
  if (dueDestroys_.empty()) dueDestroys_.swap(due);
  Compact();
  // An empty caller stack means that no component code is running that could still use the dead
  // objects.
  if (callers_.empty()) FreeDestroyed();
}

void World::DestroyNow(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    DestroyObjectTree(g);
    Compact();
    if (callers_.empty()) FreeDestroyed();
    return;
  }
  if (auto* t = dynamic_cast<Transform*>(object)) {
    kDestroyLog.Error("Destroying the transform of an object is not permitted; destroy the object instead.");
    (void)t;
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponent(c);
    // The object gives up ownership, and the component is parked until FreeDestroyed.
    if (auto taken = c->GetGameObject()->TakeComponent(c)) deadComponents_.push_back(std::move(taken));
    Compact();
    if (callers_.empty()) FreeDestroyed();
    return;
  }
  kDestroyLog.Warning("assets are released when no one holds them; ignored.");
}

// The order matters: OnDisable first, then routines and delayed calls end, then OnDestroy, and
// only then is the component marked dead. OnDestroy is skipped if Awake never ran.
void World::DestroyComponent(Component* c) {
  if (c->destroyQueued_) return;
  // Set first, so that a callback destroying the same component again returns at once.
  c->destroyQueued_ = true;
  Deactivate(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    Routines::StopAllOf(b);
    CancelCalls(MethodKey{b, nullptr, {}}, true);
  }
  if (c->awoken_) {
    CallScope call(nullptr);
    c->OnDestroy();
  }
  c->MarkDead();
  if (c->inUpdateList_) {
    // The slot is emptied rather than erased, so the other stored indices and any running walk
    // stay valid until Compact.
    updateList_[c->updateIndex_] = nullptr;
    c->inUpdateList_ = false;
    needsCompact_ = true;
  }
  for (int k = 0; k < Component::kCallLists; ++k)
    if (c->callSlot_[k] != Component::kNoSlot) {
      callLists_[k][c->callSlot_[k]] = nullptr;
      c->callSlot_[k] = Component::kNoSlot;
      needsCompact_ = true;
    }
  if (c->pendingStart_) {
    pendingStart_[c->startIndex_] = nullptr;
    c->pendingStart_ = false;
    needsCompact_ = true;
  }
}

void World::DestroyObjectTree(GameObject* g) {
  if (g->destroyQueued_) return;
  g->destroyQueued_ = true;
  // Children first, so a parent's OnDestroy still sees its own components but not dead children.
  auto children = g->GetTransform()->Children();
  // Walks a copy, since each child removes itself from this transform's list.
  for (Transform* c : children) DestroyObjectTree(c->GetGameObject());
  for (size_t k = g->components_.size(); k-- > 0;) DestroyComponent(g->components_[k].get());
  if (Transform* parent = g->GetTransform()->Parent()) parent->RemoveChild(g->GetTransform());
  g->GetTransform()->parent_ = nullptr;
  // Leaves a null in the open batch, which EndBatch drops.
  if (g->inBatch_) std::replace(batchObjects_.begin(), batchObjects_.end(), g, static_cast<GameObject*>(nullptr));
  g->MarkDead();
  // Moving the pointer out leaves an empty slot in objects_, so the other objects keep their index
  // for now.
  deadObjects_.push_back(std::move(objects_[g->worldIndex_]));
  --liveObjects_;
  needsCompact_ = true;
}

void World::Compact() {
  // While a walk runs the gaps stay and needsCompact_ remains set, so a later call does the work.
  if (!needsCompact_ || walking_ > 0) return;
  std::erase(updateList_, nullptr);
  std::erase(pendingStart_, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
  // Closing gaps moves entries, so every stored index is renewed: in A, null, B the index of B
  // goes from 2 to 1.
  for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = i;
  for (int k = 0; k < Component::kCallLists; ++k) {
    std::erase(callLists_[k], nullptr);
    for (size_t i = 0; i < callLists_[k].size(); ++i) callLists_[k][i]->callSlot_[k] = static_cast<uint32_t>(i);
  }
  for (size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->startIndex_ = i;
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  needsCompact_ = false;
}

void World::DestroyScene(Scene* scene) {
  // Roots are collected first, because destruction runs callbacks that may change objects_.
  // Children go with their roots.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && o->GetScene() == scene && !o->GetTransform()->Parent()) roots.push_back(o.get());
  for (GameObject* g : roots)
    if (g->IsAlive()) DestroyObjectTree(g);
  Compact();
  if (callers_.empty()) FreeDestroyed();
}

void World::DestroyAll() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && !o->GetTransform()->Parent()) roots.push_back(o.get());
  for (GameObject* g : roots)
    if (g->IsAlive()) DestroyObjectTree(g);
  // Timed destroys and delayed calls still waiting are dropped without being run.
  destroyQueue_.clear();
  calls_.clear();
  batchObjects_.clear();
  batchDepth_ = 0;
  needsCompact_ = true;
  walking_ = 0;
  Compact();
  if (callers_.empty()) FreeDestroyed();
}

void World::FreeDestroyed() {
  if (deadComponents_.empty() && deadObjects_.empty()) return;
  // Destructors may destroy more; components first, as when their object still held them.
  while (!deadComponents_.empty() || !deadObjects_.empty()) {
    // Moved to a local first, so a destructor that destroys more adds to a fresh list instead of
    // the one being cleared. The loop repeats until both lists stay empty.
    auto components = std::move(deadComponents_);
    deadComponents_.clear();
    components.clear();
    auto objects = std::move(deadObjects_);
    deadObjects_.clear();
    objects.clear();
  }
}

// Scopes must nest strictly, because the destructor simply pops the last entry.
World::CallScope::CallScope(Component* c) {
  World::Get().callers_.push_back(c);
}

World::CallScope::~CallScope() {
  World& w = World::Get();
  w.callers_.pop_back();
  // When the outermost scope ends, no component callback is left on the stack, so the parked
  // objects can go.
  if (w.callers_.empty()) w.FreeDestroyed();
}

Component* World::Caller() const {
  // Searches from the innermost call outwards and skips the null entries that Deactivate and
  // DestroyComponent push.
  for (auto it = callers_.rbegin(); it != callers_.rend(); ++it)
    if (*it) return *it;
  return nullptr;
}

}  // namespace engine
