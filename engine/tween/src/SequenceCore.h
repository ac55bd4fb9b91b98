#pragma once
// A timeline of tweens, intervals and callbacks played as one tween.
#include <functional>
#include <memory>
#include <vector>

#include "TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }
  bool IsSequence() const override { return true; }
  float LoopDuration() const override { return duration_; }

  // Each returns false (after logging) when the step cannot be added.
  bool Insert(float at, const std::shared_ptr<TweenCore>& tween, bool join);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration_, tween, false); }
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastInsert_, tween, true); }
  bool Prepend(const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(float interval);
  bool PrependInterval(float interval);
  bool InsertCallback(float at, std::function<void()> callback);

 protected:
  void Startup() override;
  void Render(float pos, int loopIndex, bool fire) override;
  void RewindChildren() override;

 private:
  struct Item {
    float start;
    float length;
    std::shared_ptr<TweenCore> tween;  // none for a callback
    std::function<void()> callback;
  };
  bool CanEdit(const char* what) const;
  bool Adopt(const std::shared_ptr<TweenCore>& tween);
  void Process(float from, float to, bool fire);

  std::vector<Item> items_;
  float duration_ = 0;
  float lastInsert_ = 0;
  float lastTime_ = 0;  // sequence time last rendered (after its own ease)
  bool atStart_ = true;
};

}  // namespace engine
