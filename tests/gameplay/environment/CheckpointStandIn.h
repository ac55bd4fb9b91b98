#pragma once
// The line's crown slots hold checkpoints; while the gameplay library has none, an empty component
// of that name fills them. The crown's music time is all the environment components read.
#if __has_include("gameplay/Checkpoint.h")
#include "gameplay/Checkpoint.h"
#else
#include "engine/core/Behaviour.h"

namespace Veltor {
class Checkpoint : public engine::Behaviour {
 public:
  float audioTime = 0;
};
}  // namespace Veltor
#endif
