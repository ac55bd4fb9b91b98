#pragma once
// Implemented by a component to refine where a pointer hits its object (a circular button, a mask
// that passes only inside itself). Consulted for the object's graphic and for masks above it.
#include "engine/math/Vector2.h"

namespace engine {

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine
