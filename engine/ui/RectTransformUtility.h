#pragma once
// Screen and rectangle conversions the event system and widgets need. Screen points are pixels
// with the origin at the bottom-left (window pixels flipped: y = height - 1 - row).
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

class RectTransformUtility {
 public:
  // The screen point in the rectangle's own space (pivot at the origin); false when the rectangle
  // is degenerate (zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
  // Min edges included, max edges excluded, so adjacent rectangles never both contain a point.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
  // Whether the point is inside every mask (Mask, RectMask) above the object, and the rectangle.
  static bool PassesMasks(const RectTransform& rect, Vector2 screen);
};

}  // namespace engine
