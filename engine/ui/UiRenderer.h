#pragma once
// Draws the canvases over each frame, then the immediate-mode GUI pass. WrapBackend gives a
// backend that does this around the real one, so the app installs the renderer with
//   Renderer::Install(UiRenderer::WrapBackend(RenderBackend::CreateGL()));
// The canvases draw when the cameras have drawn; the GUI pass draws after the frame's OnGUI calls,
// and only then is the frame finished (EndFrame of the real backend).
#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class UiRenderer {
 public:
  // What the canvases draw this frame (runs the UI update first).
  static const UiDrawList& CollectOverlay();
  static void DrawOverlay(RenderBackend& backend);
  static std::shared_ptr<RenderBackend> WrapBackend(std::shared_ptr<RenderBackend> inner);
};

}  // namespace engine
