#pragma once
// Immediate-mode GUI labels: called from OnGUI, drawn by the GUI pass after everything else in the
// frame. Rectangles are GUI coordinates: screen pixels, origin top-left, y downwards.
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/ui/GuiStyle.h"

namespace engine {

class GuiLabel {
 public:
  static void Draw(const Rect& guiRect, std::string_view text, const GuiStyle& style);
};

}  // namespace engine
