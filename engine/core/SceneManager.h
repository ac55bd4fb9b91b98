#pragma once
// Loading scenes by name. A load replaces every loaded scene except the objects that were marked to
// survive loads. Scene documents are read by the loader the data module installs.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Scene;

// Reads a scene by name. Prepare runs on a worker thread for asynchronous loads (it must not touch
// the scene graph); Build runs on the main thread and creates the objects.
class SceneSource {
 public:
  struct Prepared {
    virtual ~Prepared() = default;
  };
  virtual ~SceneSource() = default;
  virtual bool Exists(const std::string& name) const = 0;
  // Returns none (after logging why) when the scene cannot be read.
  virtual std::shared_ptr<Prepared> Prepare(const std::string& name) const = 0;
  // Runs on the main thread before the loaded scenes are replaced (loads the assets the scene
  // names); returning false refuses the load and leaves the running scene untouched.
  virtual bool Resolve(Prepared& /*prepared*/) const { return true; }
  virtual bool Build(const Prepared& prepared, Scene& scene) const = 0;
};

// An asynchronous scene load. With activation held it stops at progress 0.9 until allowed.
class AsyncOperation : public PendingOperation {
 public:
  bool IsDone() const override { return done_; }
  float Progress() const override { return progress_; }
  bool allowSceneActivation = true;
  // False when the scene could not be read (the load is done and nothing changed).
  bool Succeeded() const { return succeeded_; }

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  bool succeeded_ = false;
};

class SceneManager {
 public:
  static void SetSource(std::shared_ptr<SceneSource> source);
  static SceneSource* Source();

  static Scene* GetActiveScene();
  static std::vector<Scene*> LoadedScenes();
  // The scene that keeps objects across loads.
  static Scene* PersistentScene();

  // Replaces the loaded scenes. Called inside a frame it takes effect at the end of the frame;
  // an unknown or unreadable scene is logged and changes nothing.
  static void LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static bool IsLoading();

  // Root objects only (with their children), as the platform allows.
  static void DontDestroyOnLoad(GameObject* object);

  // Fired after a scene's objects were built and awoken.
  static Event<Scene*>& SceneLoaded();

  // Makes an empty active scene (tests and tools).
  static Scene* CreateScene(const std::string& name);

 private:
  friend class FrameLoop;
  friend class World;
  static void ProcessPendingLoads();
  static void Reset();
};

}  // namespace engine
