/*
 * Drives one value by reading it through a getter and writing it through a setter. Startup fixes
 * the start and end on the first advance, unless MakeFrom has already swapped them, and Render
 * then blends between the two for each position. The helpers in tween_detail let rotations use
 * their own arithmetic in the same template.
 */
#pragma once
// A tween of one value through a getter and a setter.
#include <functional>

#include "TweenCore.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace tween_detail {
template <class T>
inline T Blend(const T& from, const T& to, float e) {
  // Returning the ends themselves avoids rounding, so a finished tween sits exactly on its end
  // value. Other values of e may lie outside 0..1 when an ease overshoots.
  if (e == 0.0f) return from;
  if (e == 1.0f) return to;
  return from + (to - from) * e;
}
template <>
inline Quaternion Blend<Quaternion>(const Quaternion& from, const Quaternion& to, float e) {
  if (e == 0.0f) return from;
  if (e == 1.0f) return to;
  return Quaternion::SlerpUnclamped(from, to, e);
}
template <class T>
inline T Add(const T& a, const T& b) {
  return a + b;
}
template <>
inline Quaternion Add<Quaternion>(const Quaternion& a, const Quaternion& b) {
  return a * b;
}
// Shifts the start by whole loops: from 1 to 3, two times gives 5, so the third incremental loop
// runs from 5 to 7.
template <class T>
inline T Step(const T& start, const T& end, int times) {
  return start + (end - start) * static_cast<float>(times);
}
template <>
inline Quaternion Step<Quaternion>(const Quaternion& start, const Quaternion&, int) {
  return start;
}
}  // namespace tween_detail

template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Adjusts the start and end once they are known (rotation modes, jumps).
  using Prepare = std::function<void(T& start, T& end)>;

  ValueTween(Getter getter, Setter setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

  float LoopDuration() const override { return duration_; }

  // With a current value of 10 and an end of 4, the tween runs from 4 to 10, or from 14 to 10 when
  // relative. A second call is refused because end_ no longer holds the value given.
  bool MakeFrom(bool isRelative) override {
    if (from_) return false;
    T current = getter_ && !TargetGone() ? getter_() : end_;
    fromValue_ = isRelative ? tween_detail::Add(current, end_) : end_;
    end_ = current;
    from_ = true;
    if (setter_ && !TargetGone()) setter_(fromValue_);
    return true;
  }
  Prepare prepare;

 protected:
  void Startup() override {
    if (from_) {
      // The getter is not read here, since MakeFrom has already written fromValue_ through the
      // setter and dealt with relative.
      start_ = fromValue_;
    } else {
      start_ = getter_ && !TargetGone() ? getter_() : end_;
      if (relative) end_ = tween_detail::Add(start_, end_);
    }
    if (prepare) prepare(start_, end_);
  }
  void Render(float pos, int loopIndex, bool) override {
    // The setter may reach into the target, so it must not run once that is gone.
    if (!setter_ || TargetGone()) return;
    const bool backward = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float t = backward ? duration_ - pos : pos;
    // Without a duration the loop's direction decides: a yoyo of two loops ends on a backward one,
    // so it lands on the start value.
    float e = duration_ > 0 ? EaseAt(t, duration_) : (backward ? 0.0f : 1.0f);
    if (loopType == LoopType::Incremental && loopIndex > 0) {
      T base = tween_detail::Step(start_, end_, loopIndex);
      T top = tween_detail::Step(start_, end_, loopIndex + 1);
      setter_(tween_detail::Blend(base, top, e));
    } else {
      setter_(tween_detail::Blend(start_, end_, e));
    }
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  T fromValue_{};
  float duration_;
  bool from_ = false;
};

}  // namespace engine
