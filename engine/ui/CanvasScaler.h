#pragma once
// Sets the scale factor of the root canvas on its object: a constant factor, or the factor that
// fits a reference resolution to the screen, matching width, height or a blend of the two (in
// log space, so 0.5 between a twice-as-wide and a half-as-tall screen gives 1).
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasScaler final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0: width, 1: height
  float referencePixelsPerUnit = 100;

  // The factor for a screen of this size (pixels).
  float ScaleFactorFor(Vector2 screen) const;

  static void Reflect(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine
