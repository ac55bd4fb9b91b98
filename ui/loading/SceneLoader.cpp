/*
 * Collects the settings of one scene change and hands them to the loading page. The setters return
 * the loader itself, so they chain, and none of them starts work: tasks are only stored until Load
 * passes the loader on. The scene name is checked at construction, so a loader without one is
 * never built.
 */
#include "ui/loading/SceneLoader.h"

#include "engine/core/Log.h"
#include "ui/loading/LoadingPageController.h"
#include "ui/loading/PreloadMusicTask.h"

namespace Veltor::NewUI {

SceneLoader::SceneLoader(std::string sceneName) : sceneName_(std::move(sceneName)) {
  // Tests the member, because the parameter has already been moved from.
  if (sceneName_.empty()) throw ArgumentError("Scene name cannot be null or empty.", "sceneName");
}

SceneLoader& SceneLoader::WithBackground(std::shared_ptr<engine::Sprite> backgroundImage) {
  backgroundImage_ = std::move(backgroundImage);
  return *this;
}

SceneLoader& SceneLoader::PreloadingMusic(const std::string& clipName) {
  // Tasks add up: two calls with different names give two preload tasks, while the background, cue
  // and callbacks keep only the last value set.
  if (!clipName.empty()) parallelTasks_.push_back(std::make_shared<PreloadMusicTask>(clipName));
  return *this;
}

SceneLoader& SceneLoader::CuingMusic(std::string clipName) {
  musicToCue_ = std::move(clipName);
  return *this;
}

SceneLoader& SceneLoader::WithParallelTask(std::shared_ptr<ILoadingTask> task) {
  // A null task is dropped here, so the list never holds one.
  if (task) parallelTasks_.push_back(std::move(task));
  return *this;
}

SceneLoader& SceneLoader::WithTasksAfterSceneLoad(std::shared_ptr<ILoadingTask> task) {
  if (task) tasksAfterSceneLoad_.push_back(std::move(task));
  return *this;
}

SceneLoader& SceneLoader::OnComplete(std::function<void()> callback) {
  onLoadCompleted_ = std::move(callback);
  return *this;
}

SceneLoader& SceneLoader::OnFail(std::function<void()> callback) {
  onLoadFailed_ = std::move(callback);
  return *this;
}

void SceneLoader::Load() const {
  LoadingPageController* controller = LoadingPageController::Instance();
  if (!controller) {
    // Without a page the call ends here, and neither callback runs.
    engine::Log::ErrorF("[LoadingPage] No loading page to load scene '{}' with.", sceneName_);
    return;
  }
  controller->StartLoadProcess(*this);
}

}  // namespace Veltor::NewUI
