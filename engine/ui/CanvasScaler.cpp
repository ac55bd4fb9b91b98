/*
 * Computes screen pixels per canvas unit from the scale mode and the screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Keeps zero out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float wr = screen.x / referenceResolution.x, hr = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wr, hr);
    case ScreenMatchMode::Shrink:
      return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blends ratios geometrically: width ratio 2, height ratio 1 and m 0.5 give about 1.41, not 1.5.
  return std::exp2(std::log2(wr) * (1 - m) + std::log2(hr) * m);
}

}  // namespace engine
