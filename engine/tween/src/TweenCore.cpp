/*
 * Carries a tween from its delay through its loops to completion and death. Advance uses up the
 * delay and passes the remaining time to GotoFull; Complete, and a sequence driving its children,
 * go to GotoFull directly. GotoFull asks the subclass for start values once, then has it render
 * each position. User callbacks may kill the tween, so active is checked after them before
 * playback goes on.
 */
#include "TweenCore.h"

#include <algorithm>
#include <cmath>

#include "TweenManager.h"
#include "engine/tween/Easing.h"

namespace engine {

float TweenCore::EaseAt(float time, float duration) const {
  // A curve takes progress, not seconds; a zero duration counts as finished, which avoids dividing
  // by zero.
  if (curve) return duration > 0 ? curve(time / duration) : 1.0f;
  return Easing::Evaluate(ease, time, duration, overshoot, period);
}

void TweenCore::Advance(float dt) {
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // Time beyond the delay is not lost: with a delay of 0.5, 0.4 elapsed and dt 0.3, the tween
    // plays 0.2 in this same frame.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  GotoFull(fullPosition + dt, true);
}

bool TweenCore::GotoFull(float to, bool fire) {
  // A callback may drop the last handle to this tween.
  std::shared_ptr<TweenCore> keep = shared_from_this();
  if (!started) {
    started = true;
    Startup();
    if (fire && onStart) {
      onStart();
      if (!active) return false;
    }
  }
  const float dur = LoopDuration();
  const float total = FullDuration();
  to = std::clamp(to, 0.0f, total);

  if (dur <= 0) {
    // Nothing to play: land on the end at once.
    int last = loops < 0 ? 0 : std::max(loops, 1) - 1;
    Render(0, last, fire);
    if (!active) return false;
    completedLoops = std::max(loops, 1);
    position = fullPosition = 0;
  } else {
    // The loop walk below only counts upward, so a move back resets to zero and walks forward
    // again to `to`.
    if (to < fullPosition) {
      RewindChildren();
      position = fullPosition = 0;
      completedLoops = 0;
      complete = false;
      completePending_ = false;
    }
    int newLoop = static_cast<int>(std::floor(to / dur));
    float newPos = to - static_cast<float>(newLoop) * dur;
    // With dur 2 and 3 loops, `to` 5 gives loop 2 at position 1. At 6 the division gives loop 3,
    // which does not exist, so it becomes the end of loop 2.
    if (loops >= 0 && newLoop >= loops) {
      newLoop = loops - 1;
      newPos = dur;
    }
    newPos = std::clamp(newPos, 0.0f, dur);
    // Each loop passed is rendered to its end, so one long frame still plays every loop and its
    // onStepComplete. Yoyo loops skip the rewind because they travel back by themselves.
    while (completedLoops < newLoop) {
      Render(dur, completedLoops, fire);
      if (!active) return false;
      completedLoops++;
      position = 0;
      if (loopType != LoopType::Yoyo) RewindChildren();
      if (fire && onStepComplete) {
        onStepComplete();
        if (!active) return false;
      }
    }
    Render(newPos, newLoop, fire);
    if (!active) return false;
    position = newPos;
    fullPosition = to;
  }
  if (fire && onUpdate) {
    onUpdate();
    if (!active) return false;
  }
  if (loops >= 0 && (dur <= 0 || to >= total) && !complete) {
    complete = true;
    completedLoops = std::max(loops, 1);
    // Marks onComplete as owed, so a completing Kill from the last onStepComplete can run it
    // first; FireComplete clears the mark, which keeps it to one call.
    completePending_ = fire;
    if (fire && onStepComplete) {
      onStepComplete();
      if (!active) return false;
    }
    FireComplete();
    if (!active) return false;
    // A nested tween stays active so its sequence can rewind and replay it.
    if (autoKill && !nested) Kill(false);
  }
  return active;
}

void TweenCore::FireComplete() {
  if (!completePending_) return;
  completePending_ = false;
  if (onComplete) onComplete();
}

void TweenCore::RewindAll() {
  if (!started) return;
  RewindChildren();
  Render(0, 0, false);
  position = fullPosition = 0;
  completedLoops = 0;
  complete = false;
  completePending_ = false;
}

void TweenCore::Complete() {
  // Endless loops have no end to jump to, and completing_ stops a callback from entering again.
  if (!active || complete || loops < 0 || completing_ || TargetGone()) return;
  std::shared_ptr<TweenCore> keep = shared_from_this();
  delayElapsed = delay;
  completing_ = true;
  GotoFull(FullDuration(), true);
  completing_ = false;
  if (killAfterComplete_) Kill(false);
}

void TweenCore::Kill(bool completeFirst) {
  if (!active) return;
  std::shared_ptr<TweenCore> keep = shared_from_this();
  if (completeFirst) {
    if (completing_) {
      // Asked from a callback of the completion under way: it ends the tween when done.
      killAfterComplete_ = true;
      return;
    }
    if (completePending_) {
      // Asked between the end and onComplete (from the last onStepComplete).
      FireComplete();
    } else {
      Complete();
    }
  }
  if (!active) return;
  // Cleared before onKill runs, so a Kill from inside that callback returns at once.
  active = false;
  playing = false;
  TweenManager::Get().MarkDirty();
  if (onKill && !TargetGone()) {
    // Moving the callback out releases whatever it captured as soon as it has run.
    auto cb = std::move(onKill);
    onKill = nullptr;
    cb();
  }
}

}  // namespace engine
