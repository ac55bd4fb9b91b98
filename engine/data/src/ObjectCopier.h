#pragma once
// Instantiate of a live object: the object tree is written and read back. References inside the
// tree point at the copies; references to anything outside it (and assets) stay as they are.
#include "engine/core/GameObject.h"

namespace engine {

class ObjectCopier {
 public:
  static GameObject* Copy(const GameObject& original, Scene* scene, Transform* parent);
};

}  // namespace engine
