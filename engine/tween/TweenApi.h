#pragma once
// What every tween handle can do; the setters return the handle so calls chain:
//   Tweens::To(get, set, 1.0f, 0.5f).SetEase(Ease::InOutSine).SetId("FADE").OnComplete(done);
// Calls on an empty handle, or on one whose tween was killed, do nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenWait.h"

namespace engine {

class TweenCore;

template <class Self>
class TweenApi {
 public:
  Self& SetEase(Ease ease);
  Self& SetEase(Ease ease, float overshoot);
  Self& SetEase(Ease ease, float overshoot, float period);
  // A custom curve from 0..1 progress to eased progress.
  Self& SetEase(std::function<float(float)> curve);
  Self& SetDelay(float seconds);
  // -1 loops forever.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Kill and look-up by id match only ids of the same kind.
  Self& SetId(std::string id);
  Self& SetId(int id);
  Self& SetTarget(const Object* target);
  // True: real time, unaffected by the time scale.
  Self& SetUpdate(bool unscaledTime);
  Self& SetAutoKill(bool autoKill = true);
  // The end value is added to the start value.
  Self& SetRelative(bool relative = true);
  Self& OnStart(std::function<void()> callback);
  Self& OnUpdate(std::function<void()> callback);
  Self& OnStepComplete(std::function<void()> callback);
  Self& OnComplete(std::function<void()> callback);
  Self& OnKill(std::function<void()> callback);

  Self& Pause();
  Self& Play();
  Self& TogglePause();
  // Back to the start and playing again.
  Self& Restart(bool includeDelay = true);
  // Back to the start, values included, and paused.
  Self& Rewind(bool includeDelay = true);
  // Jumps to the end with the update and completion callbacks (not for endless loops).
  Self& Complete();
  // Moves to `seconds` after the delay (all loops counted).
  Self& Goto(float seconds, bool andPlay = false);
  // Without completing, the values stay where they are and no completion callback runs.
  void Kill(bool complete = false);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Time after the delay, within the current loop or over all loops.
  float Elapsed(bool includeLoops = true) const;
  float Duration(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const;
  float Delay() const;
  bool HasTarget(const Object* target) const;

  // Done once the tween completed or was killed; `co_await tween.WaitForCompletion();` in a routine.
  std::shared_ptr<TweenWait> WaitForCompletion() const;
  // Done once the tween was killed (completion alone does not count unless it kills the tween).
  std::shared_ptr<TweenWait> WaitForKill() const;

  // Whether the handle was ever set (the tween may since be dead: see IsActive).
  explicit operator bool() const { return core_ != nullptr; }
  void Reset() { core_.reset(); }
  const std::shared_ptr<TweenCore>& Core() const { return core_; }
  friend bool operator==(const TweenApi& a, const TweenApi& b) { return a.core_ == b.core_; }

 protected:
  TweenApi() = default;
  explicit TweenApi(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  Self& self() { return static_cast<Self&>(*this); }

  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
