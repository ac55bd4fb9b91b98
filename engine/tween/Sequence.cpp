/*
 * Builds sequences through a handle by passing each step to the SequenceCore behind it. Every
 * method casts the shared core, forwards the call if there is one, and returns the handle for
 * chaining; on an empty handle the step is dropped silently. Overloads that take a Sequence turn
 * it into a Tween handle first, so nesting follows the same path as adding a plain tween.
 */
#include "engine/tween/Sequence.h"

#include "SequenceCore.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The IsSequence test is what makes the static_cast valid. The pointer is borrowed from the handle
// and must not outlive it.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
  return core && core->IsSequence() ? static_cast<SequenceCore*>(core.get()) : nullptr;
}
}  // namespace

Sequence::Sequence(std::shared_ptr<TweenCore> core) : TweenApi(std::move(core)) {
  // Dropping the core leaves an empty handle, so later calls do nothing.
  if (core_ && !core_->IsSequence()) {
    Logger("Tweens").Error("A plain tween is not a sequence");
    core_.reset();
  }
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->Append(tween.Core());
  return *this;
}
Sequence& Sequence::Append(const Sequence& sequence) {
  return Append(sequence.AsTween());
}
Sequence& Sequence::Join(const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->Join(tween.Core());
  return *this;
}
Sequence& Sequence::Join(const Sequence& sequence) {
  return Join(sequence.AsTween());
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->Insert(at, tween.Core(), false);
  return *this;
}
Sequence& Sequence::Insert(float at, const Sequence& sequence) {
  return Insert(at, sequence.AsTween());
}
Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto* s = AsSequence(core_)) s->Prepend(tween.Core());
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = AsSequence(core_)) s->AppendInterval(seconds);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = AsSequence(core_)) s->PrependInterval(seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Uses the length at the time of the call, so order in a chain matters: steps appended later do
  // not move the callback.
  if (auto* s = AsSequence(core_)) s->InsertCallback(s->LoopDuration(), std::move(callback));
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto* s = AsSequence(core_)) s->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
