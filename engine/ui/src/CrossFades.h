#pragma once
// Colour tints fading towards a target over time (Graphic::CrossFadeColor), advanced by the UI
// update with scaled or real time.
#include "engine/math/Color.h"

namespace engine {
class Graphic;
}

namespace engine::ui_internal {

class CrossFades {
 public:
  static void Start(Graphic* g, Color target, float duration, bool ignoreTimeScale);
  static void Stop(Graphic* g);
  static void Advance(float scaledDelta, float realDelta);
  static void Clear();
};

}  // namespace engine::ui_internal
