#pragma once
// The motion maths of a scroll view, apart from the component so it can be checked by hand:
// how far content sits outside its viewport, the rubber band when dragged beyond an edge, the
// spring back and the inertia that slows a flung list. Rectangles are in one space (screen pixels).
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScrollMovement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollPhysics {
 public:
  // Content smaller than the view on an axis is treated as the view's size on that axis, grown
  // around the content's pivot (0..1 of itself), so it rests at the pivot's edge rather than floating.
  static Rect EffectiveContent(const Rect& view, const Rect& content, Vector2 contentPivot);
  // The move that would bring `content` moved by `delta` back inside `view` on the enabled axes;
  // zero for unrestricted movement.
  static Vector2 Offset(const Rect& view, const Rect& content, Vector2 delta, bool horizontal, bool vertical,
                        ScrollMovement movement);
  // How far a drag of `overStretch` beyond an edge shows: less and less, never more than viewSize.
  static float RubberDelta(float overStretch, float viewSize);
  // A critically damped spring towards target (velocity carried between calls); dt > 0.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
  // Inertia: the velocity after dt seconds at the deceleration rate (the share kept per second);
  // below one pixel per second it stops.
  static float Decelerate(float velocity, float decelerationRate, float dt);
};

}  // namespace engine
