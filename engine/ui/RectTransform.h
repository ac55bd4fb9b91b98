#pragma once
// The rectangle a UI element covers, relative to its parent's rectangle (or the screen for a root
// canvas): anchors in 0..1 of the parent, a pivot in 0..1 of itself, the pivot's offset from the
// anchor point and the size beyond the anchors' span, all in screen pixels. Lives beside the
// object's Transform; the scale and rotation of the Transform are not applied to UI yet.
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
class TypeBuilder;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Screen-pixel rectangle (origin bottom-left) given the parent's rectangle.
  Rect RectIn(const Rect& parent) const;
  // Screen-pixel rectangle from the hierarchy: the nearest RectTransform above gives the parent
  // rectangle; a root canvas covers the whole screen.
  Rect ScreenRect() const;
  void SetSizeWithCurrentAnchors(Vector2 size) { sizeDelta = size; }

  static void Reflect(TypeBuilder<RectTransform>& t);
};

}  // namespace engine
