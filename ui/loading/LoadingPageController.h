#pragma once
// The loading page: one page for the whole run, on an object that survives scene loads. It covers
// the screen, runs the preparation tasks side by side, cues the music, loads the scene with a
// percentage and uncovers the screen. An aborted load clears IsLoading, fades the page out and tells
// the player in a message window; the old scene stays in place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/pages/LevelPages.h"
#include "ui/loading/ILoadingTask.h"
#include "ui/loading/SceneLoader.h"
#include "ui/transitions/MessageWindow.h"

namespace Veltor::NewUI {

class LoadingPageController : public engine::Behaviour, public LevelPages::LoadingPage {
 public:
  // The level menu lends the page its theme colour (the menu folder builds on this one, so it
  // registers itself instead of being included here).
  class ThemeSource {
   public:
    virtual ~ThemeSource() = default;
    virtual engine::Color GetCurrentThemeColor(bool dark) = 0;
  };
  // `owner` is the component whose life bounds the registration; none unregisters.
  static void SetThemeSource(engine::Component* owner, ThemeSource* source);

  // One finished load, for scripted runs' summaries.
  struct LoadRecord {
    double time = 0;  // when it finished, on the history's clock
    std::string scene;
    bool success = false;
  };
  static const std::vector<LoadRecord>& LoadHistory();
  // Where the history's times come from (the runner's clock); real time since start-up by default.
  static void SetHistoryClock(std::function<double()> clock);

  static constexpr float FADE_DURATION = 0.32f;
  // The template made when a load is asked for and no page exists yet.
  static constexpr const char* TEMPLATE_PATH = "Prefabs/LoadingPage";

  engine::Ref<engine::GameObject> page;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Image> progressBackground;
  engine::Ref<engine::Text> progressText;
  // Shown after an aborted load, with this icon and dictionary key.
  engine::Ref<MessageWindow> failureWindow;
  std::shared_ptr<engine::Sprite> failureIcon;
  std::string failureMessageKey = "loading.failed";

  // The registered controller; otherwise one found in the loaded scenes; otherwise one made from
  // TEMPLATE_PATH (none, logged, when the template cannot be read).
  static LoadingPageController* Instance();

  bool IsLoading() const override { return isLoading_; }
  void AddDefaultTask(std::shared_ptr<ILoadingTask> task);
  std::shared_ptr<engine::Sprite> GetCurrentBackground() const;
  void StartLoadProcess(const SceneLoader& loader);
  void SetupUI(const SceneLoader& loader);
  void UpdateProgressUI(float loadingProgress);

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<LoadingPageController>& t) {
    t.Field("page", &LoadingPageController::page)
        .Field("group", &LoadingPageController::group)
        .Field("background", &LoadingPageController::background)
        .Field("progress", &LoadingPageController::progress)
        .Field("progressBackground", &LoadingPageController::progressBackground)
        .Field("progressText", &LoadingPageController::progressText)
        .Field("failureWindow", &LoadingPageController::failureWindow)
        .Field("failureIcon", &LoadingPageController::failureIcon)
        .Field("failureMessageKey", &LoadingPageController::failureMessageKey);
  }

 private:
  engine::Routine LoadRoutine(SceneLoader loader);
  // From covering the screen to the after-load tasks; returns early on an abort, leaving
  // `loadSucceeded` false.
  engine::Routine LoadSteps(SceneLoader loader, bool* loadSucceeded);
  // Every task's routine, all started in this frame in list order.
  std::vector<engine::RoutineHandle> StartTasks(const std::vector<std::shared_ptr<ILoadingTask>>& tasks);
  // False, with the failed tasks' names in the log, when any of them failed.
  static bool ReportTasks(const std::vector<std::shared_ptr<ILoadingTask>>& tasks);
  engine::Tween FadeGroup(float to, const char* id);

  // Keyboard navigation of the covered scene is off while the page covers it.
  void LockNavigation();
  void UnlockNavigation();

  bool isLoading_ = false;
  engine::Ref<engine::EventSystem> lockedEvents_;
  bool lockedNavigation_ = true;
  std::vector<std::shared_ptr<ILoadingTask>> _defaultTasks;
  engine::RoutineHandle loadRoutine_;
};

}  // namespace Veltor::NewUI
