#pragma once
// A routine waits on a tween through this operation.
#include <memory>

#include "engine/core/Routine.h"

namespace engine {

class TweenCore;

class TweenWait final : public PendingOperation {
 public:
  enum class Until { CompleteOrKilled, Killed };
  TweenWait(std::weak_ptr<TweenCore> tween, Until until) : tween_(std::move(tween)), until_(until) {}
  bool IsDone() const override;

 private:
  std::weak_ptr<TweenCore> tween_;
  Until until_;
};

}  // namespace engine
