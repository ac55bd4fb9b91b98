#pragma once
// The immediate-mode GUI pass: meshes added during OnGUI (labels, watermarks) are drawn after
// everything else, canvases included, in the order added, then forgotten. GUI rectangles are in
// screen pixels with y downwards from the top-left corner; meshes are added in screen pixels with
// y upwards (GuiToScreen converts a GUI rectangle).
#include "engine/math/Rect.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Texture;

class GuiPass {
 public:
  static void AddMesh(const UiMesh& mesh, const Texture* texture);
  static Rect GuiToScreen(const Rect& gui);
  // What the pass will draw this frame.
  static const UiDrawList& DrawList();
  static void Clear();
};

}  // namespace engine
