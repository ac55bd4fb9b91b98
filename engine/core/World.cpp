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
  g->worldIndex_ = objects_.size();
  objects_.emplace_back(g);
  ++liveObjects_;
  if (batchDepth_ > 0) {
    g->inBatch_ = true;
    batchObjects_.push_back(g);
  }
  return g;
}

void World::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> batch;
  batch.swap(batchObjects_);
  // Objects destroyed while the batch was open left a null slot.
  std::erase(batch, nullptr);
  std::vector<std::shared_ptr<Lifeline>> lives;
  lives.reserve(batch.size());
  for (GameObject* g : batch) {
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
    if (!g->inBatch_) {
      g->inBatch_ = true;
      batchObjects_.push_back(g);
    }
    return;
  }
  if (c->GetGameObject()->ActiveInHierarchy()) Activate(c);
}

void World::Activate(Component* c) {
  if (c->destroyQueued_ || c == c->GetGameObject()->GetTransform()) return;
  auto life = c->GetLifeline();
  if (!c->awoken_) {
    c->awoken_ = true;
    c->inUpdateList_ = true;
    c->updateIndex_ = updateList_.size();
    updateList_.push_back(c);
    c->pendingStart_ = true;
    c->startIndex_ = pendingStart_.size();
    pendingStart_.push_back(c);
    CallScope call(c);
    c->Awake();
    if (!life->alive || !c->GetGameObject()->ActiveInHierarchy()) return;
  }
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!c->enableCalled_ && (!b || b->Enabled())) {
    c->enableCalled_ = true;
    CallScope call(c);
    c->OnEnable();
  }
}

void World::Deactivate(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    CallScope call(nullptr);
    c->OnDisable();
  }
}

void World::ActiveChanged(GameObject* g, bool nowActive) {
  if (batchDepth_ > 0 && g->inBatch_) return;
  auto life = g->GetLifeline();
  auto& comps = g->components_;
  for (size_t k = 0; k < comps.size() && life->alive; ++k) {
    Component* c = comps[k].get();
    if (nowActive) {
      if (g->ActiveInHierarchy()) Activate(c);
    } else {
      Deactivate(c);
      if (auto* b = dynamic_cast<Behaviour*>(c)) Routines::StopAllOf(b);
    }
  }
}

void World::EnabledChanged(Behaviour* b, bool nowEnabled) {
  // Not on an object yet: adding it wakes it with the flag it has then.
  if (!b->GetGameObject() || !b->GetGameObject()->ActiveInHierarchy()) return;
  if (batchDepth_ > 0) return;
  if (nowEnabled)
    Activate(b);
  else
    Deactivate(b);
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<std::pair<Component*, std::shared_ptr<Lifeline>>> due;
  std::vector<Component*> waiting;
  for (Component* c : pendingStart_) {
    if (!c) continue;
    if (c->IsActiveAndEnabled()) {
      c->pendingStart_ = false;
      due.emplace_back(c, c->GetLifeline());
    } else {
      c->startIndex_ = waiting.size();
      waiting.push_back(c);
    }
  }
  pendingStart_ = std::move(waiting);
  ++walking_;
  for (auto& [c, life] : due) {
    // A Start may destroy a component that is due after it.
    if (!life->alive || c->destroyQueued_) continue;
    c->started_ = true;
    CallScope call(c);
    c->Start();
  }
  --walking_;
}

#define WALK(call)                                       \
  do {                                                   \
    ++walking_;                                          \
    for (size_t i = 0; i < updateList_.size(); ++i) {    \
      Component* c = updateList_[i];                     \
      if (c && c->started_ && c->IsActiveAndEnabled()) { \
        CallScope scope(c);                              \
        c->call;                                         \
      }                                                  \
    }                                                    \
    --walking_;                                          \
  } while (0)

void World::RunFixedUpdate() {
  WALK(FixedUpdate());
}
void World::RunUpdate() {
  WALK(Update());
}
void World::RunLateUpdate() {
  WALK(LateUpdate());
}
void World::RunGui() {
  WALK(OnGUI());
}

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
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->awoken_) {
      CallScope call(c);
      c->OnApplicationQuit();
    }
  --walking_;
}
#undef WALK

void World::RunDelayedCalls() {
  double now = Time::GameTime();
  bool any = false;
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].cancelled || calls_[i].due > now) continue;
    if (!calls_[i].owner) {
      calls_[i].cancelled = true;
      any = true;
      continue;
    }
    std::function<void()> call = calls_[i].call;  // the call may schedule more and move the vector
    if (calls_[i].repeat > 0)
      calls_[i].due += calls_[i].repeat;
    else
      calls_[i].cancelled = true;
    any = true;
    CallScope scope(calls_[i].owner.Get());
    call();
  }
  if (any) std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void World::ScheduleCall(Behaviour* owner, const MethodKey& key, std::function<void()> call, double due, float repeat) {
  calls_.push_back(DelayedCall{Ref<Behaviour>(owner), key, std::move(call), due, repeat, false});
}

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
  destroyQueue_.push_back(Pending{object, object->GetLifeline(), atGameTime});
}

void World::FlushDestroyed() {
  if (destroyQueue_.empty()) {
    Compact();
    return;
  }
  double now = Time::GameTime();
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (auto& p : destroyQueue_) (p.at <= now ? due : later).push_back(p);
  destroyQueue_ = std::move(later);
  for (auto& p : due)
    if (p.lifeline->alive) DestroyNow(p.object);
  Compact();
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
    if (auto taken = c->GetGameObject()->TakeComponent(c)) deadComponents_.push_back(std::move(taken));
    Compact();
    if (callers_.empty()) FreeDestroyed();
    return;
  }
  kDestroyLog.Warning("assets are released when no one holds them; ignored.");
}

void World::DestroyComponent(Component* c) {
  if (c->destroyQueued_) return;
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
    updateList_[c->updateIndex_] = nullptr;
    c->inUpdateList_ = false;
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
  for (Transform* c : children) DestroyObjectTree(c->GetGameObject());
  for (size_t k = g->components_.size(); k-- > 0;) DestroyComponent(g->components_[k].get());
  if (Transform* parent = g->GetTransform()->Parent()) parent->RemoveChild(g->GetTransform());
  g->GetTransform()->parent_ = nullptr;
  if (g->inBatch_) std::replace(batchObjects_.begin(), batchObjects_.end(), g, static_cast<GameObject*>(nullptr));
  g->MarkDead();
  deadObjects_.push_back(std::move(objects_[g->worldIndex_]));
  --liveObjects_;
  needsCompact_ = true;
}

void World::Compact() {
  if (!needsCompact_ || walking_ > 0) return;
  std::erase(updateList_, nullptr);
  std::erase(pendingStart_, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
  for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = i;
  for (size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->startIndex_ = i;
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
  needsCompact_ = false;
}

void World::DestroyScene(Scene* scene) {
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
  // Destructors may destroy more; components first, as when their object still held them.
  while (!deadComponents_.empty() || !deadObjects_.empty()) {
    auto components = std::move(deadComponents_);
    deadComponents_.clear();
    components.clear();
    auto objects = std::move(deadObjects_);
    deadObjects_.clear();
    objects.clear();
  }
}

World::CallScope::CallScope(Component* c) {
  World::Get().callers_.push_back(c);
}

World::CallScope::~CallScope() {
  World& w = World::Get();
  w.callers_.pop_back();
  if (w.callers_.empty()) w.FreeDestroyed();
}

Component* World::Caller() const {
  for (auto it = callers_.rbegin(); it != callers_.rend(); ++it)
    if (*it) return *it;
  return nullptr;
}

}  // namespace engine
