#pragma once
// How a game class with static state drops it when the engine resets the world (a level reload):
// a namespace-scope WorldResetHook in the class's source file registers the reset at start-up.
//   const WorldResetHook kReset("CameraShake", [] { CameraShake::started = false; ... });
#include <functional>
#include <string>
#include <utility>

#include "engine/core/FrameLoop.h"

namespace Veltor {

class WorldResetHook {
 public:
  WorldResetHook(std::string name, std::function<void()> reset) {
    engine::FrameLoop::AddResetHook(std::move(name), std::move(reset));
  }
};

}  // namespace Veltor
