/*
 * Builds tween cores, registers them with the manager and hands back handles, and controls running
 * tweens in bulk. The control calls pair a test by id, target or play state with an action and run
 * both through ForEach, while the IsTweening queries put the same id and target tests through Any.
 * These calls and the two counts pass over nested tweens, so a sequence answers for its children.
 */
#include "engine/tween/Tweens.h"

#include "SequenceCore.h"
#include "TweenManager.h"
#include "ValueTween.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

namespace engine {

void Tweens::Install() {
  // Both deltas are handed over because each tween picks one by its own unscaled flag.
  FrameLoop::AddSystem(FramePhase::AfterUpdate, "tweens",
                       [] { TweenManager::Get().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
  // A fresh world has no tweens, even those without a target.
  FrameLoop::AddResetHook("tweens", [] { Clear(); });
}

// T is deduced from `end` alone, which is what lets callers pass plain lambdas as getter and
// setter. A negative duration becomes 0, and such a tween lands on its end the first time it
// advances.
template <class T>
Tween Tweens::To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(const T&)>> setter, T end, float duration) {
  auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, std::max(duration, 0.0f));
  TweenManager::Get().Add(core);
  return Tween(core);
}

// The template's body is only in this source file, so a value type needs an instantiation here
// before other files can link against it.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(const float&)>, float, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(const Vector2&)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(const Vector3&)>, Vector3, float);
template Tween Tweens::To<Vector4>(std::function<Vector4()>, std::function<void(const Vector4&)>, Vector4, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(const Color&)>, Color, float);
template Tween Tweens::To<Quaternion>(std::function<Quaternion()>, std::function<void(const Quaternion&)>, Quaternion,
                                      float);

Sequence Tweens::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  TweenManager::Get().Add(core);
  return Sequence(core);
}

// The sequence is a single interval, so its end is the moment the callback is due. With a delay of
// 2 its duration is 2, and reaching 2 runs onStepComplete. A delay of 0 gives no length, and the
// callback runs on the first advance.
Sequence Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  Sequence s = NewSequence();
  s.AppendInterval(delay).OnStepComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
  return s;
}

namespace {

template <class Pred, class Action>
int ForEach(Pred pred, Action action) {
  int n = 0;
  // The walk uses a copy because an action can run user callbacks that add tweens to the manager's
  // list. Such a callback may also kill a tween further along the copy, hence the check of active
  // at each step.
  for (auto& t : TweenManager::Get().Snapshot()) {
    if (!t->active || t->nested || !pred(*t)) continue;
    action(*t);
    ++n;
  }
  // Drops killed tweens at once, except when called from a callback during the manager's update:
  // Sweep then returns early and the update sweeps when its pass is over.
  TweenManager::Get().Sweep();
  return n;
}
// Reads the live list without copying, so the test must not run callbacks or change the list.
bool Any(const std::function<bool(const TweenCore&)>& pred, bool onlyPlaying) {
  for (auto& t : TweenManager::Get().All())
    if (t->active && !t->nested && !t->complete && (!onlyPlaying || t->playing) && pred(*t)) return true;
  return false;
}
auto ById(std::string_view id) {
  return [id](const TweenCore& t) { return t.hasStringId && t.stringId == id; };
}
auto ByInt(int id) {
  return [id](const TweenCore& t) { return t.hasIntId && t.intId == id; };
}
auto ByTarget(const Object* target) {
  // A null target matches nothing, so tweens without a target are not caught by it. The TargetGone
  // check matters because a new object may sit at the address of a destroyed one.
  return [target](const TweenCore& t) { return target && t.target == target && !t.TargetGone(); };
}
auto KillWith(bool complete) {
  return [complete](TweenCore& t) { t.Kill(complete); };
}

}  // namespace

int Tweens::KillAll(bool complete) {
  return ForEach([](const TweenCore&) { return true; }, KillWith(complete));
}
int Tweens::Kill(std::string_view id, bool complete) {
  return ForEach(ById(id), KillWith(complete));
}
int Tweens::Kill(int id, bool complete) {
  return ForEach(ByInt(id), KillWith(complete));
}
int Tweens::Kill(const Object* target, bool complete) {
  return ForEach(ByTarget(target), KillWith(complete));
}
int Tweens::PauseAll() {
  return ForEach([](const TweenCore& t) { return t.playing; }, [](TweenCore& t) { t.playing = false; });
}
int Tweens::PlayAll() {
  return ForEach([](const TweenCore& t) { return !t.playing; }, [](TweenCore& t) { t.playing = true; });
}
int Tweens::Pause(std::string_view id) {
  return ForEach(ById(id), [](TweenCore& t) { t.playing = false; });
}
int Tweens::Play(std::string_view id) {
  return ForEach(ById(id), [](TweenCore& t) { t.playing = true; });
}
int Tweens::Complete(std::string_view id) {
  return ForEach(ById(id), [](TweenCore& t) { t.Complete(); });
}
bool Tweens::IsTweening(std::string_view id, bool onlyPlaying) {
  return Any(ById(id), onlyPlaying);
}
bool Tweens::IsTweening(int id, bool onlyPlaying) {
  return Any(ByInt(id), onlyPlaying);
}
bool Tweens::IsTweening(const Object* target, bool onlyPlaying) {
  return Any(ByTarget(target), onlyPlaying);
}

// A completed tween with autoKill off stays in the list; it is left out here but still counted by
// TotalActive.
int Tweens::TotalPlaying() {
  int n = 0;
  for (auto& t : TweenManager::Get().All())
    if (t->active && !t->nested && t->playing && !t->complete) ++n;
  return n;
}
int Tweens::TotalActive() {
  int n = 0;
  for (auto& t : TweenManager::Get().All())
    if (t->active && !t->nested) ++n;
  return n;
}

void Tweens::Clear() {
  TweenManager::Get().Clear();
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
  TweenManager::Get().Update(scaledDelta, unscaledDelta);
}

}  // namespace engine
