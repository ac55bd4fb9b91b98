/*
 * Carries a scene change from the first fade to the last behind a page that outlives scenes.
 * StartLoadProcess admits one load at a time and starts LoadRoutine, which wraps LoadSteps with
 * the bookkeeping and the closing fade. LoadSteps runs tasks, music, scene and follow-up tasks in
 * that order and leaves early on a failure, so its success flag stays false unless every step
 * passed. FinishStep ensures that each load is logged and recorded once, even if its routine is
 * destroyed midway.
 */
#include "ui/loading/LoadingPageController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/line/WorldResetHook.h"
#include "music/AudioPlayer.h"

namespace Veltor::NewUI {
namespace {

engine::Ref<LoadingPageController> registered;
// Guards the raw pointer below: the theme source is used only while its owner still exists.
engine::Ref<engine::Component> themeOwner;
LoadingPageController::ThemeSource* themeSource = nullptr;
std::vector<LoadingPageController::LoadRecord> history;
std::function<double()> historyClock;

// Empties the state kept outside the controller when the hook runs; historyClock is left as it was
// set.
const WorldResetHook kReset("LoadingPageController", [] {
  registered = nullptr;
  themeOwner = nullptr;
  themeSource = nullptr;
  history.clear();
});

void Remember(const std::string& scene, bool success) {
  const double time = historyClock ? historyClock() : engine::Time::UnscaledTime();
  history.push_back({time, scene, success});
}

LoadingPageController::ThemeSource* CurrentThemeSource() {
  return themeOwner ? themeSource : nullptr;
}

void MarkSurvivesLoads(engine::GameObject* object) {
  if (!object) return;
  // Applied to the root object, because surviving a scene load concerns a whole hierarchy and not
  // a child within it.
  engine::SceneManager::DontDestroyOnLoad(object->GetTransform()->Root()->GetGameObject());
}

// Joins the names as in "CueMusicTask, CustomActionTask"; an empty result means that none failed.
// The entries must not be null, and their routines must have ended.
std::string FailedTaskNames(const std::vector<std::shared_ptr<ILoadingTask>>& tasks) {
  std::string names;
  for (const auto& task : tasks) {
    if (task->WasSuccessful()) continue;
    if (!names.empty()) names += ", ";
    names += task->ClassName();
  }
  return names;
}

// The end of a load (its log line, the bar back to 0 after a failure) also runs when the routine is cut
// off; then it only reports and clears the flag.
class FinishStep {
 public:
  FinishStep(LoadingPageController* controller, std::function<void()> cutOff, std::string scene)
      : controller_(controller), cutOff_(std::move(cutOff)), scene_(std::move(scene)) {}
  // A copy would have its own done_ and would report the same load again when destroyed.
  FinishStep(const FinishStep&) = delete;
  FinishStep& operator=(const FinishStep&) = delete;
  ~FinishStep() {
    // Already done on the normal path. If the routine is destroyed earlier, the load is recorded
    // as failed and cutOff_ releases the flag and the navigation lock.
    if (done_) return;
    Run(false);
    cutOff_();
  }
  void Run(bool loadSucceeded) {
    // Set first, so the destructor does not repeat the report.
    done_ = true;
    engine::Log::InfoF("[LoadingPage] Load process finished. Success: {0}", loadSucceeded ? "True" : "False");
    Remember(scene_, loadSucceeded);
    if (!loadSucceeded && controller_) controller_->UpdateProgressUI(0);
  }

 private:
  engine::Ref<LoadingPageController> controller_;
  std::function<void()> cutOff_;
  std::string scene_;
  bool done_ = false;
};

}  // namespace

const std::vector<LoadingPageController::LoadRecord>& LoadingPageController::LoadHistory() {
  return history;
}

void LoadingPageController::SetHistoryClock(std::function<double()> clock) {
  historyClock = std::move(clock);
}

void LoadingPageController::SetThemeSource(engine::Component* owner, ThemeSource* source) {
  themeOwner = owner;
  themeSource = owner ? source : nullptr;
}

// Tries the registered page, then one in the scene, then makes one from the template. It can
// return null when the template is unreadable or holds no controller, so callers have to check.
LoadingPageController* LoadingPageController::Instance() {
  if (registered) return registered.Get();
  if (const auto found = engine::FindObjectsOfType<LoadingPageController>(); !found.empty()) {
    registered = found.front();
    return found.front();
  }
  auto page = engine::Resources::Load<engine::Template>(TEMPLATE_PATH);
  if (!page) {
    engine::Log::ErrorF("[LoadingPage] The loading page template \"{}\" could not be read.", TEMPLATE_PATH);
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*page);
  LoadingPageController* controller = made ? made->GetComponentInChildren<LoadingPageController>() : nullptr;
  if (!controller) {
    engine::Log::ErrorF("[LoadingPage] The template \"{}\" has no active LoadingPageController.", TEMPLATE_PATH);
    // Without a controller nothing would ever hide or remove the new object.
    if (made) engine::Destroy(made);
    return nullptr;
  }
  registered = controller;
  return controller;
}

void LoadingPageController::Awake() {
  // The surviving page wins: a second one, such as a copy in a newly loaded scene, removes itself
  // before it registers anywhere.
  if (registered && registered.Get() != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  registered = this;
  // The page object and the controller may sit under different roots, so both are marked.
  MarkSurvivesLoads(page.Get());
  MarkSurvivesLoads(GetGameObject());
  LevelPages::SetLoading(this, this);
}

void LoadingPageController::OnDestroy() {
  if (registered.Get() == this) registered = nullptr;
  if (LevelPages::Loading() == this) LevelPages::SetLoading(nullptr, nullptr);
}

// A default task joins every later load, so the same object is executed repeatedly and must set
// its result afresh each time.
void LoadingPageController::AddDefaultTask(std::shared_ptr<ILoadingTask> task) {
  if (task) _defaultTasks.push_back(std::move(task));
}

std::shared_ptr<engine::Sprite> LoadingPageController::GetCurrentBackground() const {
  return background ? background->sprite : nullptr;
}

void LoadingPageController::StartLoadProcess(const SceneLoader& loader) {
  if (isLoading_) {
    engine::Log::Warning("Already loading another scene. New request ignored.");
    return;
  }
  // The routine runs at once up to its first wait, so IsLoading is set before this returns.
  loadRoutine_ = StartRoutine(LoadRoutine(loader));
}

void LoadingPageController::UpdateProgressUI(float loadingProgress) {
  if (progress) progress->fillAmount = loadingProgress;
  // The small margin keeps 0.3 at 30 % whatever the float's last bit.
  const int percent = static_cast<int>(loadingProgress * 100.0f + 1e-3f);
  if (progressText) progressText->SetText(fmt::format("{0}%", percent));
}

void LoadingPageController::LockNavigation() {
  // Undoes an earlier lock first; otherwise a second lock would save the false written by the
  // first, and navigation would never come back.
  UnlockNavigation();
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  lockedEvents_ = events;
  lockedNavigation_ = events->sendNavigationEvents;
  events->sendNavigationEvents = false;
  // With nothing selected, a key press cannot trigger a button behind the loading page.
  events->SetSelectedGameObject(nullptr);
}

void LoadingPageController::UnlockNavigation() {
  // After a scene change the old scene's event system is gone; the new one was never locked.
  if (lockedEvents_) lockedEvents_->sendNavigationEvents = lockedNavigation_;
  lockedEvents_ = nullptr;
}

void LoadingPageController::SetupUI(const SceneLoader& loader) {
  if (page) page->SetActive(true);
  if (group) group->alpha = 0;
  UpdateProgressUI(0);
  if (ThemeSource* theme = CurrentThemeSource()) {
    if (progress) progress->color = theme->GetCurrentThemeColor(false);
    if (progressBackground) progressBackground->color = theme->GetCurrentThemeColor(true);
  }
  // A loader without an image keeps the sprite of the previous load.
  if (loader.BackgroundImage() && background) background->sprite = loader.BackgroundImage();
}

engine::Tween LoadingPageController::FadeGroup(float to, const char* id) {
  engine::Ref<engine::CanvasGroup> target = group;
  return engine::Tweens::To<float>([target] { return target ? target->alpha : 0.0f; },
                                   [target](const float& a) {
                                     if (target) target->alpha = a;
                                   },
                                   to, FADE_DURATION)
      .SetEase(engine::Ease::Linear)
      .SetId(id)
      .SetTarget(group.Get());
}

std::vector<engine::RoutineHandle> LoadingPageController::StartTasks(
    const std::vector<std::shared_ptr<ILoadingTask>>& tasks) {
  std::vector<engine::RoutineHandle> handles;
  handles.reserve(tasks.size());
  // All tasks are started before the caller waits for any, so the wait is roughly that of the
  // slowest and not the sum.
  for (const auto& task : tasks) handles.push_back(StartRoutine(task->Execute()));
  return handles;
}

bool LoadingPageController::ReportTasks(const std::vector<std::shared_ptr<ILoadingTask>>& tasks) {
  const std::string failed = FailedTaskNames(tasks);
  if (failed.empty()) return true;
  engine::Log::ErrorF("[LoadingPage] The following tasks failed during preload: {}. Aborting load.", failed);
  return false;
}

// Each early co_return leaves *loadSucceeded false, which LoadRoutine treats as an abort. The bar
// stands at 0.3 after the tasks, 0.5 after the music, 0.9 with the scene ready and 1 at the end.
engine::Routine LoadingPageController::LoadSteps(SceneLoader loader, bool* loadSucceeded) {
  SetupUI(loader);
  LockNavigation();
  if (AudioPlayer* player = AudioPlayer::Instance()) player->Stop(0.1f);
  co_await FadeGroup(1, "LOADING_TWEEN_1").WaitForCompletion();
  // Fixes the end value even if the fade stopped short of it.
  if (group) group->alpha = 1;

  std::vector<std::shared_ptr<ILoadingTask>> allTasks = loader.ParallelTasks();
  allTasks.insert(allTasks.end(), _defaultTasks.begin(), _defaultTasks.end());
  if (!allTasks.empty()) {
    // Every handle is awaited even when one task has failed, since results may be read only after
    // the routines have ended.
    for (const engine::RoutineHandle& handle : StartTasks(allTasks)) co_await handle;
    if (!ReportTasks(allTasks)) co_return;
  }
  UpdateProgressUI(0.3f);

  if (!loader.MusicToCue().empty()) {
    std::shared_ptr<AudioPlayer::AudioLoadOperation> cueOperation;
    if (AudioPlayer* player = AudioPlayer::Instance()) cueOperation = player->CueMusic(loader.MusicToCue(), 0.3f);
    if (cueOperation) co_await cueOperation;
    if (!cueOperation || !cueOperation->Clip()) {
      engine::Log::ErrorF("[LoadingPage] Failed to cue music '{}'. Aborting load.", loader.MusicToCue());
      co_return;
    }
  }
  UpdateProgressUI(0.5f);

  std::shared_ptr<engine::AsyncOperation> sceneOperation = engine::SceneManager::LoadSceneAsync(loader.SceneName());
  // The engine has already said why a scene it cannot read is refused.
  if (!sceneOperation || (sceneOperation->IsDone() && !sceneOperation->Succeeded())) co_return;
  // Holds the new scene back until its loading part is complete and the bar has shown it.
  sceneOperation->allowSceneActivation = false;
  while (!sceneOperation->IsDone()) {
    // A reported progress of 0.9 counts as fully loaded. At 0.45, p is 0.5 and the bar stands at
    // 0.7; at 0.9, p is 1 and the bar at 0.9.
    const float p = std::clamp(sceneOperation->Progress() / 0.9f, 0.0f, 1.0f);
    UpdateProgressUI(0.5f + 0.4f * p);
    if (p >= 1) {
      sceneOperation->allowSceneActivation = true;
      co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
  }
  // The loop ends on completion, which includes a failed load.
  if (!sceneOperation->Succeeded()) co_return;

  const auto& afterTasks = loader.TasksAfterSceneLoad();
  if (!afterTasks.empty()) {
    for (const engine::RoutineHandle& handle : StartTasks(afterTasks)) co_await handle;
    if (!ReportTasks(afterTasks)) co_return;
  }
  UpdateProgressUI(1);
  *loadSucceeded = true;
}

// The loader is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine LoadingPageController::LoadRoutine(SceneLoader loader) {
  isLoading_ = true;
  bool loadSucceeded = false;
  // Declared before the first wait, so a routine destroyed at any point inside LoadSteps still
  // reports its end.
  FinishStep finish(
      this,
      [self = engine::Ref<LoadingPageController>(this)] {
        if (!self) return;
        self->isLoading_ = false;
        self->UnlockNavigation();
      },
      loader.SceneName());
  co_await LoadSteps(loader, &loadSucceeded);
  finish.Run(loadSucceeded);

  if (loadSucceeded) {
    // Runs with the page still opaque and isLoading_ still true, so a new load requested from this
    // callback is ignored.
    if (loader.OnLoadCompleted()) loader.OnLoadCompleted()();
    co_await engine::Seconds(0.1);
    co_await FadeGroup(0, "LOADING_TWEEN_2").WaitForCompletion();
  } else {
    // The player goes back to where the load started instead of a page stuck at 0 %.
    co_await FadeGroup(0, "LOADING_TWEEN_ABORT").WaitForCompletion();
  }
  if (group) group->alpha = 0;
  isLoading_ = false;
  UnlockNavigation();
  if (page) page->SetActive(false);
  if (!loadSucceeded) {
    // Comes after the page is hidden, so the window is not covered by it. isLoading_ is already
    // false here, so OnLoadFailed may request another load.
    if (failureWindow) failureWindow->ShowWindow(failureIcon, failureMessageKey);
    if (loader.OnLoadFailed()) loader.OnLoadFailed()();
  }
}

}  // namespace Veltor::NewUI
