#pragma once
// Which graphics lie under a screen point: canvases from the front (last drawn) to the back, and in
// each canvas its graphics in reverse draw order, each asked Graphic::Raycast (its rectangle, the
// masks above it, canvas groups that block ray casts and ray-cast filters).
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class UiRaycaster {
 public:
  // Fills `out` front-most first (cleared first; its storage is reused).
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  // Whether any ray-cast target is under the point.
  static bool HitsAny(Vector2 screenPoint);
};

}  // namespace engine
