#pragma once
// Draws the overlay canvases over each frame. The overlay is one more view handed to the render
// backend after the cameras' views and before the frame is put on screen; WrapBackend gives a
// backend that does this around the real one, so the app installs the renderer with
//   Renderer::Install(UiRenderer::WrapBackend(RenderBackend::CreateGL()));
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiRenderer {
 public:
  // The overlay of every active overlay canvas for a screen of this size: quads in drawing order.
  static std::vector<Graphic::Quad> CollectOverlay();
  // The same as a view for the backend (orthographic over the screen, depth cleared first).
  static RenderView BuildOverlayView(int width, int height);
  static void DrawOverlay(RenderBackend& backend, int width, int height);
  static std::shared_ptr<RenderBackend> WrapBackend(std::shared_ptr<RenderBackend> inner);
};

}  // namespace engine
