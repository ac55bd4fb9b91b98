#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void ResetRoutines();  // Routine.cpp

namespace {

struct System {
  FramePhase phase;
  std::string name;
  // Shared, so a phase walks its systems by pointer even while one of them replaces or removes itself.
  std::shared_ptr<const std::function<void()>> run;
  int order;
  long long seq;
};

constexpr int kPhases = static_cast<int>(FramePhase::Gui) + 1;

struct LoopState {
  std::vector<System> systems;
  // The systems a phase runs this frame, kept for their capacity so a frame allocates nothing.
  std::vector<std::shared_ptr<const std::function<void()>>> running[kPhases];
  bool walking[kPhases] = {};
  std::vector<std::pair<std::string, std::function<void()>>> resetHooks;
  long long seq = 0;
  bool inFrame = false;
  double fixedAccumulator = 0;
  double fixedTime = 0;
};

LoopState& L() {
  static LoopState s;
  return s;
}

void RunPhase(FramePhase phase) {
  // Systems may add or remove systems while running: walk a copy of the list.
  LoopState& l = L();
  const int p = static_cast<int>(phase);
  std::vector<std::shared_ptr<const std::function<void()>>> nested;
  auto& runs = l.walking[p] ? nested : l.running[p];
  const bool outer = !l.walking[p];
  l.walking[p] = true;
  runs.clear();
  for (auto& s : l.systems)
    if (s.phase == phase) runs.push_back(s.run);
  for (size_t i = 0; i < runs.size(); ++i) (*runs[i])();
  runs.clear();
  if (outer) l.walking[p] = false;
}

}  // namespace

void FrameLoop::AddSystem(FramePhase phase, std::string name, std::function<void()> run, int order) {
  RemoveSystem(name);
  auto& v = L().systems;
  v.push_back(
      System{phase, std::move(name), std::make_shared<const std::function<void()>>(std::move(run)), order, L().seq++});
  std::stable_sort(v.begin(), v.end(), [](const System& a, const System& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
}

void FrameLoop::RemoveSystem(const std::string& name) {
  std::erase_if(L().systems, [&](const System& s) { return s.name == name; });
}

bool FrameLoop::HasSystem(const std::string& name) {
  return std::any_of(L().systems.begin(), L().systems.end(), [&](const System& s) { return s.name == name; });
}

bool FrameLoop::InFrame() {
  return L().inFrame;
}

void FrameLoop::RunFrame(double realSeconds) {
  LoopState& l = L();
  World& w = World::Get();
  l.inFrame = true;
  double frameStart = Time::GameTime();
  Time::BeginFrame(realSeconds);

  RunPhase(FramePhase::Input);
  Resources::Poll();
  w.RunStarts();

  l.fixedAccumulator += Time::GameTime() - frameStart;
  double step = Time::FixedDeltaTime();
  // Fixed steps keep their own time line; compare with a small slack so float drift never drops a step.
  while (l.fixedAccumulator + 1e-9 >= step) {
    l.fixedAccumulator -= step;
    l.fixedTime += step;
    Time::EnterFixedStep(l.fixedTime);
    w.RunFixedUpdate();
    RunPhase(FramePhase::FixedStep);
    Time::LeaveFixedStep();
  }
  w.RunStarts();

  w.RunUpdate();
  RunPhase(FramePhase::AfterUpdate);
  w.RunDelayedCalls();
  w.RunRoutines(false);
  w.RunLateUpdate();
  RunPhase(FramePhase::Render);
  w.RunGui();
  RunPhase(FramePhase::Gui);
  w.RunRoutines(true);
  w.FlushDestroyed();
  l.inFrame = false;
  SceneManager::ProcessPendingLoads();
}

void FrameLoop::ResetWorld() {
  Resources::CancelLoads();
  ResetRoutines();
  World::Get().DestroyAll();
  SceneManager::Reset();
  Time::Reset();
  L().fixedAccumulator = 0;
  L().fixedTime = 0;
  for (auto& [name, hook] : L().resetHooks) hook();
}

void FrameLoop::AddResetHook(std::string name, std::function<void()> hook) {
  auto& hooks = L().resetHooks;
  for (auto& h : hooks)
    if (h.first == name) {
      h.second = std::move(hook);
      return;
    }
  hooks.emplace_back(std::move(name), std::move(hook));
}

}  // namespace engine
