/*
 * Counts a wait as over when the tween is freed, killed or, for CompleteOrKilled, complete.
 */
#include "engine/tween/TweenWait.h"

#include "TweenCore.h"

namespace engine {

bool TweenWait::IsDone() const {
  auto t = tween_.lock();
  if (!t || !t->active) return true;
  return until_ == Until::CompleteOrKilled && t->complete;
}

}  // namespace engine
