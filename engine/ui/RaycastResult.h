#pragma once
// One graphic under a screen point, with where it stands in the drawing (front-most first when sorted).
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int sortingOrder = 0;  // of the canvas that draws it
  int depth = -1;        // place in that canvas's draw order
  Vector2 screenPosition;

  bool IsValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
