#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the whole screen and draws over
// everything the cameras drew, canvases by ascending sorting order, elements in hierarchy order.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  // Only overlay canvases are drawn for now; the other modes are kept for documents.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // The screen in pixels, origin bottom-left (the renderer's screen size).
  static Rect ScreenRect();
  // Every canvas that exists, in creation order.
  static const std::vector<Canvas*>& All();
  // A canvas with no canvas above it.
  bool IsRootCanvas() const;

  static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace engine
