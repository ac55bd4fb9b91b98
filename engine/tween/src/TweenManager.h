#pragma once
// The list of tweens the frame drives. Nested tweens leave it: their sequence drives them.
#include <memory>
#include <vector>

#include "TweenCore.h"

namespace engine {

class TweenManager {
 public:
  static TweenManager& Get();

  void Add(std::shared_ptr<TweenCore> tween);
  void Update(float scaledDelta, float unscaledDelta);
  void MarkDirty() { dirty_ = true; }
  // Copies, so callbacks run by the caller may add or kill tweens freely.
  std::vector<std::shared_ptr<TweenCore>> Snapshot() const { return tweens_; }
  const std::vector<std::shared_ptr<TweenCore>>& All() const { return tweens_; }
  void Clear();
  void Sweep();

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace engine
