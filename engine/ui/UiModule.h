#pragma once
// Registers the UI component types with documents ("Canvas", "CanvasGroup", "Image",
// "RectTransform"). Safe to call again. Drawing joins the frame through UiRenderer::WrapBackend.
namespace engine {

class UiModule {
 public:
  static void Install();
};

}  // namespace engine
