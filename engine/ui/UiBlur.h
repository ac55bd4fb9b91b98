#pragma once
// Shows what was drawn behind it, blurred, inside its rectangle, tinted by its colour (white with
// alpha 1 shows the blur as it is). Drawn in the UI's order, so it blurs the 3D scene and the UI
// beneath it.
#include "engine/ui/Graphic.h"

namespace engine {

class UiBlur final : public Graphic {
 public:
  // Spread of the blur in screen pixels.
  float blurRadius = 8;

  static void Reflect(TypeBuilder<UiBlur>& t);

 protected:
  bool DetectChanges() override;

 private:
  float seenRadius_ = -1;
};

}  // namespace engine
