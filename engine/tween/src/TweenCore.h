#pragma once
// The play state shared by value tweens and sequences. Handles (Tween, Sequence) point at one of these.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float delay = 0;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = 1.70158f;
  float period = 0;
  std::function<float(float)> curve;  // custom ease on 0..1, replaces `ease` when set
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  std::string stringId;
  bool hasStringId = false;
  int intId = 0;
  bool hasIntId = false;
  const Object* target = nullptr;
  std::shared_ptr<Lifeline> targetLife;
  // The behaviour that made a tween without a target; its getter and setter usually reach into it.
  std::shared_ptr<Lifeline> linkLife;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool active = true;    // false once killed
  bool playing = true;   // false while paused
  bool started = false;  // start values read
  bool complete = false;
  bool nested = false;  // owned by a sequence, which drives it
  float delayElapsed = 0;
  float fullPosition = 0;  // time after the delay, all loops
  float position = 0;      // time within the current loop
  int completedLoops = 0;

  virtual bool IsSequence() const { return false; }
  // Value tweens: play from the end value given back to the current value (applied at once).
  virtual bool MakeFrom(bool /*isRelative*/) { return false; }
  virtual float LoopDuration() const = 0;
  float FullDuration() const {
    return loops < 0 ? std::numeric_limits<float>::infinity() : LoopDuration() * static_cast<float>(loops);
  }
  bool TargetGone() const {
    const auto& life = targetLife ? targetLife : linkLife;
    return life && !life->alive;
  }
  void SetTarget(const Object* object) {
    target = object;
    targetLife = object ? object->GetLifeline() : nullptr;
  }
  float EaseAt(float time, float duration) const;

  // Per-frame advance of a tween the manager drives (its delay first).
  void Advance(float dt);
  // Moves the play head to `target` (after the delay); fires callbacks when `fire`. Returns false when a
  // callback killed the tween.
  bool GotoFull(float target, bool fire);
  // Back to the very start, values included, no callbacks.
  void RewindAll();
  void Complete();
  void Kill(bool completeFirst);

 protected:
  // Reads start values.
  virtual void Startup() = 0;
  // Puts the values at `pos` within loop `loopIndex`.
  virtual void Render(float pos, int loopIndex, bool fire) = 0;
  // Sequences put their children back to their start (for Restart loops and rewinds).
  virtual void RewindChildren() {}

 private:
  void FireComplete();

  bool completing_ = false;  // inside Complete(): a kill asked for meanwhile waits for it
  bool killAfterComplete_ = false;
  bool completePending_ = false;  // reached the end; onComplete not yet called
};

}  // namespace engine
