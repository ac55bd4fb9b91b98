#pragma once
// Describes one change of scene for the loading page and starts it:
//   SceneLoader("Level1").WithBackground(picture).CuingMusic("Level1").Load();
// A loader is a value: the page takes a copy, so a temporary may start the load.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/loading/ILoadingTask.h"

namespace engine {
class Sprite;
}

namespace Veltor::NewUI {

// The error an empty scene name raises; names the parameter it refuses.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class SceneLoader {
 public:
  // Throws ArgumentError (parameter "sceneName") when the name is empty.
  explicit SceneLoader(std::string sceneName);

  const std::string& SceneName() const { return sceneName_; }
  // None keeps the picture the page showed last time.
  const std::shared_ptr<engine::Sprite>& BackgroundImage() const { return backgroundImage_; }
  void SetBackgroundImage(std::shared_ptr<engine::Sprite> sprite) { backgroundImage_ = std::move(sprite); }
  // Empty skips the cue.
  const std::string& MusicToCue() const { return musicToCue_; }
  void SetMusicToCue(std::string name) { musicToCue_ = std::move(name); }
  const std::vector<std::shared_ptr<ILoadingTask>>& ParallelTasks() const { return parallelTasks_; }
  const std::vector<std::shared_ptr<ILoadingTask>>& TasksAfterSceneLoad() const { return tasksAfterSceneLoad_; }
  // Once, after a successful load, before the page fades out.
  const std::function<void()>& OnLoadCompleted() const { return onLoadCompleted_; }
  void SetOnLoadCompleted(std::function<void()> callback) { onLoadCompleted_ = std::move(callback); }
  // Once, after an aborted load, when the page has faded out and the player is back where the load
  // started (or, when the after-load tasks failed, in the new scene).
  const std::function<void()>& OnLoadFailed() const { return onLoadFailed_; }

  SceneLoader& WithBackground(std::shared_ptr<engine::Sprite> backgroundImage);
  // An empty name adds nothing.
  SceneLoader& PreloadingMusic(const std::string& clipName);
  SceneLoader& CuingMusic(std::string clipName);
  SceneLoader& WithParallelTask(std::shared_ptr<ILoadingTask> task);
  SceneLoader& WithTasksAfterSceneLoad(std::shared_ptr<ILoadingTask> task);
  SceneLoader& OnComplete(std::function<void()> callback);
  SceneLoader& OnFail(std::function<void()> callback);

  // Hands a copy to the loading page (which refuses it while another load runs).
  void Load() const;

 private:
  std::string sceneName_;
  std::shared_ptr<engine::Sprite> backgroundImage_;
  std::string musicToCue_;
  std::vector<std::shared_ptr<ILoadingTask>> parallelTasks_;
  std::vector<std::shared_ptr<ILoadingTask>> tasksAfterSceneLoad_;
  std::function<void()> onLoadCompleted_;
  std::function<void()> onLoadFailed_;
};

}  // namespace Veltor::NewUI
