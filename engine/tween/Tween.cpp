/*
 * Turns a value tween around so that it plays from the given value; other tweens only log a
 * warning.
 */
#include "engine/tween/Tween.h"

#include "TweenCore.h"
#include "engine/core/Log.h"

namespace engine {

Tween& Tween::From(bool relative) {
  if (!core_) return *this;
  // The order matters: MakeFrom changes the tween, so it runs only after both other tests have
  // passed.
  if (core_->started || core_->IsSequence() || !core_->MakeFrom(relative))
    Logger("Tweens").Warning("From() applies only to a value tween that has not started");
  return *this;
}

}  // namespace engine
