/*
 * Keeps the loaded scenes and replaces them when a load goes through. The SceneSource prepares a
 * scene, on another thread for asynchronous loads, and Activate then resolves it, destroys the old
 * scenes and builds the new one. Loads requested during a frame, and all asynchronous ones, wait
 * in a queue from which ProcessPendingLoads activates at most one per call. Slot 0 holds the
 * persistent scene, which outlasts both loads and Reset.
 */
#include "engine/core/SceneManager.h"

#include <future>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const Logger kLog("SceneManager");
}  // namespace
// Outside the unnamed namespace, because Scene's friend declaration names engine::SceneAccess.
struct SceneAccess {
  static void SetLoaded(Scene& s) { s.loaded_ = true; }
};
namespace {

struct PendingLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> op;  // none for a synchronous load
  // From std::async, so destroying it unread blocks until the worker ends.
  std::future<std::shared_ptr<SceneSource::Prepared>> prepared;
  // Holds the result while the operation doesn't yet allow activation.
  std::shared_ptr<SceneSource::Prepared> ready;
  // A future can be read only once; this records that it was, even if the result was null.
  bool readyKnown = false;
};

struct ManagerState {
  std::shared_ptr<SceneSource> source;
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; [0] is the persistent one
  Scene* active = nullptr;
  int nextHandle = 1;
  std::vector<PendingLoad> pending;
  Event<Scene*> loaded;

  ManagerState() {
    // Handle 0 belongs to this scene; the others count up from 1.
    scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
    SceneAccess::SetLoaded(*scenes[0]);
  }
};

ManagerState& M() {
  static ManagerState m;
  return m;
}

}  // namespace

void SceneManager::SetSource(std::shared_ptr<SceneSource> source) {
  M().source = std::move(source);
}
SceneSource* SceneManager::Source() {
  return M().source.get();
}

Scene* SceneManager::GetActiveScene() {
  // No scene is active at startup or after Reset, so the getter makes one rather than return null.
  if (!M().active) CreateScene("Untitled");
  return M().active;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : M().scenes)
    if (s.get() != M().scenes[0].get()) out.push_back(s.get());
  return out;
}

Scene* SceneManager::PersistentScene() {
  return M().scenes[0].get();
}

// Adds a scene beside those already loaded and makes it the active one.
Scene* SceneManager::CreateScene(const std::string& name) {
  auto& m = M();
  m.scenes.push_back(std::make_unique<Scene>(name, m.nextHandle++));
  Scene* s = m.scenes.back().get();
  s->loaded_ = true;
  m.active = s;
  return s;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->GetTransform()->Parent()) {
    kLog.Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  Scene* keep = PersistentScene();
  // Each object stores its own scene, so the whole subtree has to be changed, not just the root.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (Transform* c : g->GetTransform()->Children()) stack.push_back(c->GetGameObject());
    g->scene_ = keep;
  }
}

Event<Scene*>& SceneManager::SceneLoaded() {
  return M().loaded;
}

bool SceneManager::IsLoading() {
  return !M().pending.empty();
}

namespace {

bool CheckSource(const std::string& name) {
  auto& m = M();
  if (!m.source || !m.source->Exists(name)) {
    kLog.ErrorF(
        "Scene '{}' couldn't be loaded because it has not been added to the build settings or the "
        "AssetBundle has not been loaded.",
        name);
    return false;
  }
  return true;
}

// Replaces the loaded scenes with the prepared one, unless it cannot be resolved.
bool Activate(const std::string& name, SceneSource::Prepared& prepared) {
  auto& m = M();
  // Resolved before anything is destroyed, so a failure here leaves the current scenes as they
  // were.
  if (!m.source->Resolve(prepared)) return false;
  std::vector<std::unique_ptr<Scene>> old;
  // Moved aside first: LoadedScenes no longer lists them during their destruction, yet the Scene
  // objects stay alive until this function returns.
  for (size_t i = 1; i < m.scenes.size(); ++i) old.push_back(std::move(m.scenes[i]));
  m.scenes.resize(1);
  for (auto& s : old) World::Get().DestroyScene(s.get());
  m.scenes.push_back(std::make_unique<Scene>(name, m.nextHandle++));
  Scene* scene = m.scenes.back().get();
  m.active = scene;
  World::Get().BeginBatch();
  bool ok = m.source->Build(prepared, *scene);
  World::Get().EndBatch();
  SceneAccess::SetLoaded(*scene);
  // When Build fails the old scenes are already gone: the new one stays active, but listeners
  // aren't told.
  if (ok) m.loaded.Invoke(scene);
  return ok;
}

// Builds the prepared scene and lets its document go. The document was parsed on a loader thread,
// whose allocator arena keeps the freed pages resident unless asked to give them back.
bool ActivateAndRelease(const std::string& name, std::shared_ptr<SceneSource::Prepared> prepared) {
  const bool ok = Activate(name, *prepared);
  // Must come before the trim, and callers must move their pointer in; another holder would keep
  // the document's memory in use.
  prepared.reset();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  return ok;
}

}  // namespace

void SceneManager::LoadScene(const std::string& name) {
  if (!CheckSource(name)) return;
  auto& m = M();
  // Queued without an operation, which is how ProcessPendingLoads knows to prepare it on the spot.
  if (FrameLoop::InFrame()) {
    PendingLoad p;
    p.name = name;
    m.pending.push_back(std::move(p));
    return;
  }
  if (auto prepared = m.source->Prepare(name)) ActivateAndRelease(name, std::move(prepared));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!CheckSource(name)) {
    // Already done, so code waiting on a refused load doesn't wait forever.
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  auto& m = M();
  PendingLoad p;
  p.name = name;
  p.op = op;
  // The worker's own reference keeps the source alive if SetSource replaces it meanwhile.
  std::shared_ptr<SceneSource> source = m.source;
  p.prepared = std::async(std::launch::async, [source, name] { return source->Prepare(name); });
  m.pending.push_back(std::move(p));
  return op;
}

void SceneManager::ProcessPendingLoads() {
  auto& m = M();
  if (m.pending.empty()) return;
  // Only the oldest load is looked at, so scenes activate in the order requested, and one that may
  // not activate yet holds back those behind it.
  PendingLoad& p = m.pending.front();
  if (!p.op) {
    // Synchronous load requested during the frame.
    std::string name = p.name;
    // Removed before activating, since a SceneLoaded listener may queue another load and
    // reallocate the vector. `p` dangles from here on, hence the copied name.
    m.pending.erase(m.pending.begin());
    if (auto prepared = m.source->Prepare(name)) ActivateAndRelease(name, std::move(prepared));
    return;
  }
  if (!p.readyKnown) {
    // Headless runs wait for the worker so that a run takes the same frames every time.
    if (!Application::IsHeadless() && p.prepared.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    p.ready = p.prepared.get();
    p.readyKnown = true;
    // Prepared but not yet activated; progress reaches 1 after the build.
    p.op->progress_ = 0.9f;
    // Nothing was prepared, so the operation ends and the loaded scenes stay.
    if (!p.ready) {
      p.op->done_ = true;
      m.pending.erase(m.pending.begin());
      return;
    }
  }
  if (!p.op->allowSceneActivation) return;
  auto op = p.op;
  auto ready = std::move(p.ready);
  std::string name = p.name;
  m.pending.erase(m.pending.begin());
  op->succeeded_ = ActivateAndRelease(name, std::move(ready));
  op->progress_ = 1;
  // Set last, so the result and progress are in place once the operation reads as done.
  op->done_ = true;
}

void SceneManager::Reset() {
  auto& m = M();
  // Synchronous entries have no future, and one already read is no longer valid; neither needs
  // waiting for.
  for (auto& p : m.pending)
    if (p.prepared.valid()) p.prepared.wait();
  m.pending.clear();
  // Drops all but the persistent scene. The handle counter runs on, so old handles aren't given
  // out again.
  m.scenes.resize(1);
  m.active = nullptr;
  m.loaded.RemoveAll();
}

}  // namespace engine
