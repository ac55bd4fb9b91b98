/*
 * Holds a scene's name, handle and loaded flag, which starts false and is set by friends; objects
 * refer to their scene instead of being listed in it.
 */
#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int RootCount() const;

 private:
  friend class SceneManager;
  friend struct SceneAccess;
  std::string name_;
  int handle_;
  bool loaded_ = false;
};

}  // namespace engine
