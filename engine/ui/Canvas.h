#pragma once
// The root of a UI tree. Overlay canvases cover the whole screen and draw over everything the
// cameras drew; camera canvases draw in the same screen space (before the overlay canvases, by the
// camera's depth). Canvases draw by ascending sorting order, elements in hierarchy order. A nested
// canvas draws as part of its parent canvas unless it overrides sorting.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class CanvasScaler;
class Graphic;
namespace ui_internal {
struct Access;
}
template <class T>
class TypeBuilder;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;
  // A canvas object always has a RectTransform (added when missing).
  void Awake() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // A nested canvas with this set sorts by its own sortingOrder among the root canvases.
  bool overrideSorting = false;
  Ref<Camera> worldCamera;
  float planeDistance = 100;

  // The screen in pixels, origin bottom-left (the renderer's screen size).
  static Rect ScreenRect();
  // Every canvas that exists, in creation order.
  static const std::vector<Canvas*>& All();
  // A canvas with no canvas above it.
  bool IsRootCanvas() const;
  Canvas* RootCanvas() const;
  // Screen pixels per canvas unit: the root's scaler, 1 without one.
  float ScaleFactor() const;
  // The scaler on the root canvas's object; none without one.
  const CanvasScaler* RootScaler() const;
  // Sorting order as drawn: a nested canvas without overrideSorting uses its root's.
  int EffectiveSortingOrder() const;
  // Draws on its own (root, or nested with overrideSorting) rather than inside a parent canvas.
  bool DrawsSeparately() const;

  // Screen point (pixels, origin bottom-left) to the root canvas's space (canvas units, origin at
  // the root's centre) and back.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvas) const;

  // The active canvases that draw separately, back to front (what draws last is on top).
  static void CanvasesInDrawOrder(std::vector<Canvas*>& out);
  // The graphics this canvas drew in the last UI update, in draw order (nested canvases that do
  // not override sorting included). Ray casts walk it backwards.
  const std::vector<Graphic*>& GraphicsInDrawOrder() const { return drawn_; }

  static void Reflect(TypeBuilder<Canvas>& t);

 private:
  friend struct ui_internal::Access;
  std::vector<Graphic*> drawn_;
  mutable Canvas* root_ = nullptr;
  mutable uint64_t rootKey_ = 0, rootTopology_ = 0;
  mutable const CanvasScaler* scaler_ = nullptr;
  mutable uint64_t scalerKey_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace engine
