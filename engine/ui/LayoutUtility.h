#pragma once
// The sizes an element asks layout for, read from the ILayoutElement components on its object:
// the highest priority with an opinion (a value of 0 or more) wins, the largest value among equal
// priorities. Preferred is never below min. Axis 0 is horizontal, 1 vertical.
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
  // Whether layout groups skip the object (inactive, or a LayoutElement that ignores layout).
  static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
