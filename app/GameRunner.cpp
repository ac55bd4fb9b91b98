/*
 * Run loads the scene, then makes one frame per pass in a fixed order: stop checks, beforeFrame,
 * due revivals, the input that falls inside the coming frame, the frame itself, afterFrame and the
 * automatic stop. Scripted times are compared with runTime, one clock for the whole process that
 * Run resets after loading, so two runs must not overlap. Summary turns the result into JSON,
 * which the registered hooks then extend.
 */
#include "app/GameRunner.h"

#include <algorithm>
#include <csignal>
#include <limits>

#include "app/AutoStop.h"
#include "app/ExitSignals.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "gameplay/line/MainLine.h"
#include "storage/FunctionHelper.h"
#include "ui/levelpages/RevivalPageController.h"
#include "ui/loading/LoadingPageController.h"
#include "ui/loading/SceneLoader.h"

namespace app {
namespace {

const engine::Logger kRunLog("Run");
double runTime = 0;

// Built on first use, so a hook can be added during static initialisation whatever the order of
// the files.
std::vector<GameRunner::SummaryHook>& Hooks() {
  static std::vector<GameRunner::SummaryHook> hooks;
  return hooks;
}

// `stamp`: the input's moment on the unscaled clock, which input timestamps keep to.
void Inject(const ScriptedInput& in, double stamp) {
  using engine::Input;
  engine::Vector2 centre(0, 0);
  switch (in.kind) {
    case ScriptedInput::Kind::Tap:
      Input::InjectTap(centre, stamp);
      break;
    case ScriptedInput::Kind::KeyDown:
      Input::InjectKey(in.key, true, stamp);
      break;
    case ScriptedInput::Kind::KeyUp:
      Input::InjectKey(in.key, false, stamp);
      break;
    case ScriptedInput::Kind::TouchBegin:
      Input::InjectTouch(in.finger, engine::TouchPhase::Began, centre, stamp);
      break;
    case ScriptedInput::Kind::TouchEnd:
      Input::InjectTouch(in.finger, engine::TouchPhase::Ended, centre, stamp);
      break;
    case ScriptedInput::Kind::Click: {
      // The input module shows the press and the release in two frames.
      const engine::Vector2 p(in.position.x, static_cast<float>(engine::Renderer::ScreenHeight()) - in.position.y);
      Input::InjectMouseMove(p, stamp);
      Input::InjectMouseButton(0, true, p, stamp);
      Input::InjectMouseButton(0, false, p, stamp);
      break;
    }
    case ScriptedInput::Kind::Key:
      Input::InjectKey(in.key, true, stamp);
      Input::InjectKey(in.key, false, stamp);
      break;
    case ScriptedInput::Kind::Text:
      Input::InjectText(in.text);
      break;
    case ScriptedInput::Kind::Compose: {
      // The caret at the end of the composition, counted in characters.
      int characters = 0;
      // Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte "é" adds
      // one.
      for (char c : in.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      Input::InjectComposition(in.text, characters);
      break;
    }
    case ScriptedInput::Kind::FocusLost:
      engine::Application::SetFocused(false);
      break;
    case ScriptedInput::Kind::FocusGained:
      engine::Application::SetFocused(true);
      break;
  }
}

// A scene without a line counts as playing, so the automatic stop does not end it. Won is tested
// first and takes precedence when the animation has stopped too.
AutoStop::Line LineState() {
  const Veltor::MainLine* line = Veltor::MainLine::Instance();
  if (!line) return AutoStop::Line::Playing;
  if (line->Won) return AutoStop::Line::Won;
  return line->StopAnimation ? AutoStop::Line::Dead : AutoStop::Line::Playing;
}

double LastScripted(const RunOptions& o) {
  double last = -std::numeric_limits<double>::infinity();
  for (const ScriptedInput& in : o.inputs) last = std::max(last, in.time);
  for (double t : o.reviveAt) last = std::max(last, t);
  for (double t : o.scriptedAt) last = std::max(last, t);
  return last;
}

// A level of the catalogue comes with its background picture and its music cued.
bool LoadThroughLoadingPage(const RunOptions& o) {
  using namespace engine;
  Veltor::NewUI::SceneLoader loader(o.scene);
  for (const auto& level : Veltor::NewUI::FunctionHelper::LevelStorage().levels) {
    if (level.sceneName != o.scene) continue;
    if (!level.background.empty()) loader.WithBackground(Resources::Load<Sprite>(level.background));
    loader.CuingMusic(o.scene);
    break;
  }
  loader.Load();
  // Without a page the loop below is skipped, and the scene check at the end decides alone.
  const Ref<Veltor::NewUI::LoadingPageController> page = Veltor::NewUI::LoadingPageController::Instance();
  while (page && page->IsLoading() && ExitSignals::Received() == 0 && !Application::IsQuitRequested()) {
    if (o.beforeFrame) o.beforeFrame();
    FrameLoop::RunFrame(o.measureFrame ? o.measureFrame() : o.frameSeconds);
    if (o.presentFrame) o.presentFrame();
  }
  // A load cut short by a signal or a quit also ends here; it counts as loaded only if the scene
  // is already the active one.
  return SceneManager::GetActiveScene()->Name() == o.scene;
}

}  // namespace

void GameRunner::AddSummaryHook(SummaryHook hook) {
  Hooks().push_back(std::move(hook));
}

nlohmann::ordered_json GameRunner::Summary(const RunResult& r) {
  nlohmann::ordered_json j;
  j["scene"] = r.scene;
  j["frames"] = r.frames;
  j["gameTime"] = r.gameTime;
  j["errors"] = r.errors;
  j["warnings"] = r.warnings;
  j["revivals"] = r.revivals;
  // Hooks run in the order they were added and after the fields above, so a hook that writes an
  // existing key replaces its value.
  for (auto& h : Hooks()) h(j);
  return j;
}

bool GameRunner::ReviveLine(double time) {
  auto refuse = [time](const char* why) {
    engine::Log::WarningF("No revival at {:.3f} s: {}", time, why);
    return false;
  };
  Veltor::MainLine* line = Veltor::MainLine::Instance();
  if (!line) return refuse("the scene has no line player");
  // A death page is on screen from the death until a revival: the moment the revival page asks.
  if (line->Won || !line->StopAnimation || !line->UIShown) return refuse("the line is not dead");
  if (!line->Checkpoint1) return refuse("the line has taken no crown");
  engine::Log::InfoF("Revival at {:.3f} s", time);
  // The page's own button, so that the page goes away with the question.
  if (Veltor::NewUI::RevivalPageController* page = Veltor::NewUI::RevivalPageController::Instance()) {
    page->Revive();
    return true;
  }
  // With no page to press, the flag that a death page is shown has to be cleared here; the check
  // above relies on it to tell a dead line from a revived one.
  line->Revive();
  line->UIShown = false;
  return true;
}

double GameRunner::RunTime() {
  return runTime;
}

RunResult GameRunner::Run(const RunOptions& o) {
  using namespace engine;
  RunResult r;
  // The log's counters are not reset for a run, so the result reports differences. They are read
  // before loading, which makes errors of the load count too.
  int errors0 = Log::ErrorCount();
  int warnings0 = Log::WarningCount();
  if (!o.scene.empty() && o.throughLoader) {
    r.loaded = LoadThroughLoadingPage(o);
  } else if (!o.scene.empty()) {
    SceneManager::LoadScene(o.scene);
    r.loaded = SceneManager::GetActiveScene()->Name() == o.scene;
  } else {
    r.loaded = true;
  }
  std::vector<ScriptedInput> inputs = o.inputs;
  // Stable, so inputs with the same time keep their listed order: a KeyDown and a KeyUp both at
  // 1.0 s must not swap.
  std::stable_sort(inputs.begin(), inputs.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::vector<double> revivals = o.reviveAt;
  std::sort(revivals.begin(), revivals.end());
  size_t next = 0, nextRevival = 0;
  double start = Time::GameTime();
  AutoStop autoStop(LastScripted(o));
  // Reset after the load, so frames behind the loading page take no run time.
  runTime = 0;
  // A failed load runs no frame, yet the fields after the loop are still filled in.
  while (r.loaded) {
    // The signal becomes an ordinary quit request, which the next check acts on in the same pass.
    // Once a quit is requested the message is not logged again.
    if (const int signal = ExitSignals::Received(); signal != 0 && !Application::IsQuitRequested()) {
      Log::InfoF("Quitting on {}.", signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal");
      Application::Quit();
    }
    if (Application::IsQuitRequested()) break;
    if (o.frames >= 0 && r.frames >= o.frames) break;
    // The slack makes up for rounding: sixty steps of 1/60 s may sum to just under 1.
    if (o.seconds >= 0 && runTime >= o.seconds - 1e-9) break;
    if (o.beforeFrame) o.beforeFrame();
    // Each entry gets one attempt: a refused revival adds 0 and is not tried again in a later
    // frame.
    for (; nextRevival < revivals.size() && revivals[nextRevival] <= runTime + 1e-9; ++nextRevival)
      r.revivals += ReviveLine(revivals[nextRevival]);
    double dt = o.measureFrame ? o.measureFrame() : o.frameSeconds;
    // An estimate of how far the game clock will go: a 0.5 s hitch under a 0.1 s maximum moves it
    // by 0.1 s times the scale.
    const double step = std::min(dt, double(Time::MaximumDeltaTime()));
    const double scale = Time::TimeScale();
    // Everything that happens before this frame ends is seen by this frame's input phase.
    double frameEnd = runTime + (scale > 0 ? step * scale : step);
    // A scripted time maps into the frame's real span as the run clock will go through it.
    const double frameStart = runTime;
    for (; next < inputs.size() && inputs[next].time <= frameEnd + 1e-9; ++next) {
      const double span = frameEnd - frameStart;
      // In a frame from 2.00 to 2.02 s, an input at 2.005 s gets share 0.25 and is stamped a
      // quarter of dt into the frame. An overdue input is clamped to the frame's start; a frame of
      // no length puts it at the end.
      const double share = span > 1e-12 ? std::clamp((inputs[next].time - frameStart) / span, 0.0, 1.0) : 1.0;
      Inject(inputs[next], Time::UnscaledTime() + share * dt);
    }
    const double before = Time::GameTime();
    FrameLoop::RunFrame(dt);
    // Paused frames count in real time; running ones exactly as the game clock moved.
    runTime += scale > 0 ? Time::GameTime() - before : step;
    r.frames++;
    if (o.afterFrame && !o.afterFrame()) break;
    // Checked after runTime has moved, so the grace time is measured to the end of this frame. If
    // afterFrame ends the run, this check is skipped.
    if (o.autoStop && autoStop.ShouldStop(LineState(), runTime, o.scriptPending && o.scriptPending())) {
      kRunLog.InfoF("The line {} at {:.3f} s and nothing is scripted later: stopped at {:.3f} s",
                    autoStop.State() == AutoStop::Line::Won ? "won" : "died", autoStop.Since(), runTime);
      break;
    }
  }
  r.scene = SceneManager::GetActiveScene()->Name();
  // Taken from the game clock alone, so it can fall short of runTime, which also counts paused
  // frames.
  r.gameTime = Time::GameTime() - start;
  r.errors = Log::ErrorCount() - errors0;
  r.warnings = Log::WarningCount() - warnings0;
  return r;
}

}  // namespace app
