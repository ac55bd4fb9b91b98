#pragma once
// The tints of a colour-tint transition, one per state, times a multiplier, faded over fadeDuration.
#include "engine/math/Color.h"

namespace engine {

template <class T>
class TypeBuilder;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;

  static void Reflect(TypeBuilder<ColorBlock>& t);
};

}  // namespace engine
