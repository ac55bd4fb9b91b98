#pragma once
// Registers the UI component types with documents (canvases, rectangles, images, masks, layout,
// text, controls and the event system) and adds the UI update to the frame. Safe to call again.
// Drawing joins the frame through UiRenderer::WrapBackend.
namespace engine {

class UiModule {
 public:
  static void Install();
};

}  // namespace engine
