/*
 * Scrolling formulas that keep no state of their own. The caller pads the content to the view,
 * asks for the offset that brings it back inside, and uses that for the rubber band or the spring;
 * the spring's velocity lives in the caller's variable.
 */
#include "engine/ui/ScrollPhysics.h"

#include <cmath>

namespace engine {

Rect ScrollPhysics::EffectiveContent(const Rect& view, const Rect& content, Vector2 contentPivot) {
  Rect r = content;
  if (r.width < view.width) {
    // Content 60 wide at x 0 in a view of 100 with pivot 0.5 becomes 100 wide at x -20. Pivot 0
    // keeps the left edge in place, 1 the right.
    r.x -= (view.width - r.width) * contentPivot.x;
    r.width = view.width;
  }
  if (r.height < view.height) {
    r.y -= (view.height - r.height) * contentPivot.y;
    r.height = view.height;
  }
  return r;
}

Vector2 ScrollPhysics::Offset(const Rect& view, const Rect& content, Vector2 delta, bool horizontal, bool vertical,
                              ScrollMovement movement) {
  Vector2 offset;
  if (movement == ScrollMovement::Unrestricted) return offset;
  const Vector2 min = content.Min() + delta;
  const Vector2 max = content.Max() + delta;
  if (horizontal) {
    if (min.x > view.XMin())
      offset.x = view.XMin() - min.x;
    else if (max.x < view.XMax())
      offset.x = view.XMax() - max.x;
  }
  if (vertical) {
    // A list reads from the top: a gap at the top is closed first.
    if (max.y < view.YMax())
      offset.y = view.YMax() - max.y;
    else if (min.y > view.YMin())
      offset.y = view.YMin() - min.y;
  }
  return offset;
}

float ScrollPhysics::RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 100 a stretch of 100 shows as about 35.5.
  const float shown = (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize;
  return overStretch < 0 ? -shown : shown;
}

float ScrollPhysics::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for long frames.
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

float ScrollPhysics::Decelerate(float velocity, float decelerationRate, float dt) {
  // The power makes the slowdown independent of frame rate: at rate 0.25, 1000 falls to 250 in one
  // second, whether in one step or two.
  velocity *= std::pow(decelerationRate, dt);
  return std::fabs(velocity) < 1 ? 0 : velocity;
}

}  // namespace engine
