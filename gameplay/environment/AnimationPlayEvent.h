#pragma once
// An animation above gameplay (the timed object animations) that others on its object follow:
// Rotating stops when it starts playing.
#include "engine/core/SceneEvent.h"

namespace Veltor {

class AnimationPlayEvent {
 public:
  virtual ~AnimationPlayEvent() = default;
  // Raised when the animation starts playing.
  virtual engine::SceneEvent& PlayEvent() = 0;
};

}  // namespace Veltor
