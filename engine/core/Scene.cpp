/*
 * Finds a scene's root objects by walking every object in the world on each call, since the scene
 * keeps no list of them.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  World::Get().ForEachObject([&](GameObject& g) {
    if (g.GetScene() == this && !g.GetTransform()->Parent()) roots.push_back(&g);
  });
  return roots;
}

int Scene::RootCount() const {
  return static_cast<int>(GetRootGameObjects().size());
}

}  // namespace engine
