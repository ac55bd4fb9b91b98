#pragma once
// The line's crown slots hold checkpoints; when the gameplay library has none yet, an empty
// component of that name fills them.
#if __has_include("gameplay/Checkpoint.h")
#include "gameplay/Checkpoint.h"
#else
#include "engine/core/Behaviour.h"

namespace Veltor {
class Checkpoint : public engine::Behaviour {};
}  // namespace Veltor
#endif
