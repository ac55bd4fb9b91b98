/*
 * Implements the chainable settings, playback controls and queries shared by the Tween and
 * Sequence handles. Each method works directly on the shared TweenCore, so a change made through
 * one copy of a handle is seen by the others. On an empty handle, setters and controls return the
 * handle and queries give false or zero. Delay and loops are fixed once a tween has started, and a
 * tween nested in a sequence refuses to be rewound, moved, completed or killed on its own.
 */
#include "engine/tween/TweenApi.h"

#include <algorithm>

#include "TweenCore.h"
#include "TweenManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Leaves the calling method early when the handle is empty. Both macros contain their own
// semicolon and a bare if, so use them as a statement on their own line at the top of a method.
#define CORE_OR_SELF \
  if (!core_) return self();
#define CORE_OR(value) \
  if (!core_) return value;

template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
  return SetEase(ease, Easing::DefaultOvershoot, Easing::DefaultPeriod);
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshoot) {
  return SetEase(ease, overshoot, Easing::DefaultPeriod);
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease, float overshoot, float period) {
  CORE_OR_SELF
  core_->ease = ease;
  core_->overshoot = overshoot;
  core_->period = period;
  // Clears a custom curve set earlier, so the last SetEase call decides. The other way round,
  // setting a curve leaves the stored ease and its numbers untouched.
  core_->curve = nullptr;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetEase(std::function<float(float)> curve) {
  CORE_OR_SELF
  core_->curve = std::move(curve);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
  CORE_OR_SELF
  if (core_->started) {
    Logger("Tweens").Warning("A delay set after a tween started has no effect");
    return self();
  }
  // Negative delays count as none.
  core_->delay = std::max(seconds, 0.0f);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
  CORE_OR_SELF
  if (core_->started) {
    Logger("Tweens").Warning("Loops set after a tween started have no effect");
    return self();
  }
  // Any negative count is stored as -1 and 0 is raised to 1, so `loops` is either -1 or at least
  // 1: -5 gives -1, 0 gives 1.
  core_->loops = loops < 0 ? -1 : std::max(loops, 1);
  core_->loopType = type;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetId(std::string id) {
  CORE_OR_SELF
  core_->stringId = std::move(id);
  // The flag marks the id as set, so no id value has to be reserved for "none". Text and number
  // ids have separate fields, and a tween can carry both.
  core_->hasStringId = true;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetId(int id) {
  CORE_OR_SELF
  core_->intId = id;
  core_->hasIntId = true;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetTarget(const Object* target) {
  CORE_OR_SELF
  core_->SetTarget(target);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaledTime) {
  CORE_OR_SELF
  core_->unscaled = unscaledTime;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
  CORE_OR_SELF
  core_->autoKill = autoKill;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetRelative(bool relative) {
  CORE_OR_SELF
  core_->relative = relative;
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnStart(std::function<void()> callback) {
  CORE_OR_SELF
  core_->onStart = std::move(callback);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> callback) {
  CORE_OR_SELF
  core_->onUpdate = std::move(callback);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnStepComplete(std::function<void()> callback) {
  CORE_OR_SELF
  core_->onStepComplete = std::move(callback);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> callback) {
  CORE_OR_SELF
  core_->onComplete = std::move(callback);
  return self();
}
template <class Self>
Self& TweenApi<Self>::OnKill(std::function<void()> callback) {
  CORE_OR_SELF
  core_->onKill = std::move(callback);
  return self();
}

template <class Self>
Self& TweenApi<Self>::Pause() {
  // An inactive tween keeps its state; Play and TogglePause follow the same rule.
  CORE_OR_SELF
  if (core_->active) core_->playing = false;
  return self();
}
template <class Self>
Self& TweenApi<Self>::Play() {
  CORE_OR_SELF
  if (core_->active) core_->playing = true;
  return self();
}
template <class Self>
Self& TweenApi<Self>::TogglePause() {
  CORE_OR_SELF
  if (core_->active) core_->playing = !core_->playing;
  return self();
}
template <class Self>
Self& TweenApi<Self>::Restart(bool includeDelay) {
  // Rewind has to come first because it ends by pausing the tween.
  Rewind(includeDelay);
  return Play();
}
template <class Self>
Self& TweenApi<Self>::Rewind(bool includeDelay) {
  CORE_OR_SELF
  if (!core_->active || core_->nested) return self();
  core_->RewindAll();
  // Without `includeDelay` the time already waited is kept, so a delay that has passed is not
  // waited for again.
  if (includeDelay) core_->delayElapsed = 0;
  core_->playing = false;
  return self();
}
template <class Self>
Self& TweenApi<Self>::Complete() {
  // Only the nested test is made here; the sequence decides when its own tweens finish.
  CORE_OR_SELF
  if (core_->nested) return self();
  core_->Complete();
  return self();
}
template <class Self>
Self& TweenApi<Self>::Goto(float seconds, bool andPlay) {
  CORE_OR_SELF
  if (!core_->active || core_->nested) return self();
  // Marks the delay as fully waited, so the jump lands in the tween itself and playing on does not
  // pause for the delay first.
  core_->delayElapsed = core_->delay;
  core_->GotoFull(seconds, true);
  // Tested again because the jump can run to the end and leave the tween inactive; its playing
  // flag is then left alone.
  if (core_->active) core_->playing = andPlay;
  return self();
}
// Unlike Rewind, Goto and Complete, which ignore a nested tween silently, this logs a warning.
template <class Self>
void TweenApi<Self>::Kill(bool complete) {
  if (!core_) return;
  if (core_->nested) {
    Logger("Tweens").Warning("A tween inside a sequence is stopped through its sequence");
    return;
  }
  core_->Kill(complete);
}

template <class Self>
bool TweenApi<Self>::IsActive() const {
  return core_ && core_->active;
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
  // A finished tween that is still active, as when it is not killed automatically, does not count
  // as playing.
  return core_ && core_->active && core_->playing && !core_->complete;
}
// Does not ask whether the tween is active, so a completed tween can still report true after it
// has ended.
template <class Self>
bool TweenApi<Self>::IsComplete() const {
  return core_ && core_->complete;
}
template <class Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const {
  // With loops the time is counted over the whole run, otherwise within the current loop; Duration
  // makes the same choice, so the two can be compared.
  CORE_OR(0.0f)
  return includeLoops ? core_->fullPosition : core_->position;
}
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
  CORE_OR(0.0f)
  return includeLoops ? core_->FullDuration() : core_->LoopDuration();
}
template <class Self>
float TweenApi<Self>::ElapsedPercentage(bool includeLoops) const {
  CORE_OR(0.0f)
  float d = Duration(includeLoops);
  // A tween of no length would divide by zero, so it reports 0 until it is complete and 1
  // afterwards. Otherwise 0.5 seconds into a 2 second loop gives 0.25.
  if (d <= 0) return core_->complete ? 1.0f : 0.0f;
  return Elapsed(includeLoops) / d;
}
template <class Self>
int TweenApi<Self>::CompletedLoops() const {
  CORE_OR(0)
  return core_->completedLoops;
}
template <class Self>
int TweenApi<Self>::Loops() const {
  CORE_OR(0)
  return core_->loops;
}
template <class Self>
float TweenApi<Self>::Delay() const {
  CORE_OR(0.0f)
  return core_->delay;
}
template <class Self>
bool TweenApi<Self>::HasTarget(const Object* target) const {
  // A null target never matches, not even a tween without a target. TargetGone rules out a
  // destroyed object whose address happens to equal the one asked for.
  return core_ && target && core_->target == target && !core_->TargetGone();
}
template <class Self>
std::shared_ptr<TweenWait> TweenApi<Self>::WaitForCompletion() const {
  // The wait receives the core itself, so it does not depend on this handle staying alive.
  return std::make_shared<TweenWait>(core_, TweenWait::Until::CompleteOrKilled);
}
template <class Self>
std::shared_ptr<TweenWait> TweenApi<Self>::WaitForKill() const {
  return std::make_shared<TweenWait>(core_, TweenWait::Until::Killed);
}

// The method bodies exist only in this source file, so each handle type built on TweenApi must be
// instantiated here; without its line a new type would fail to link.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

}  // namespace engine
