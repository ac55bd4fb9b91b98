#pragma once
// Base of the UI elements that draw. A graphic sits on an object with a RectTransform under a
// Canvas and builds a mesh in its own space (OnPopulateMesh); mesh modifiers on the same object
// may change it; the canvas batches the meshes of its graphics in hierarchy order.
//
// Rebuilding is driven by dirty flags: SetVerticesDirty (geometry or colour), SetLayoutDirty
// (preferred size), SetMaterialDirty (texture). The public `color` may be written directly: a
// changed colour, rectangle or canvas group alpha is noticed at the next UI update.
//
// For per-vertex effects that must not re-run OnPopulateMesh (animated characters), edit
// EditableMesh() in place and call PushMesh(); the edits last until the next rebuild.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Camera;
namespace ui_internal {
struct Access;
}
class Canvas;
class Texture;
template <class T>
class TypeBuilder;

class Graphic : public UiBehaviour {
 public:
  ~Graphic() override;
  Color color = Color::White();
  bool raycastTarget = true;

  // Builds the mesh in local space. The default is the rectangle as one quad in `color`.
  virtual void OnPopulateMesh(UiMesh& mesh);
  // The texture the mesh samples; none draws white (plain colour).
  virtual const Texture* MainTexture() const { return nullptr; }

  void SetVerticesDirty();
  void SetLayoutDirty();
  void SetMaterialDirty();
  void SetAllDirty();
  bool VerticesDirty() const { return verticesDirty_; }
  bool LayoutDirty() const { return layoutDirty_; }

  // Repopulates now when dirty (OnPopulateMesh, then the mesh modifiers).
  void Rebuild();
  // The mesh as it will be drawn (after Rebuild).
  const UiMesh& GetMesh() const { return mesh_; }
  UiMesh& EditableMesh() { return mesh_; }
  // Sends in-place edits of EditableMesh() to the canvas without repopulating.
  void PushMesh();

  // The rectangle snapped to whole screen pixels, in local space.
  Rect GetPixelAdjustedRect() const;
  // The nearest canvas at or above the object; none when the graphic is not under a canvas.
  Canvas* GetCanvas() const;
  // Position in its canvas's draw order in the last UI update; -1 when not drawn.
  int Depth() const { return depth_; }

  // The colour as drawn: multiplied by the cross-fade tint, alpha by the canvas groups above.
  Color DrawnColor() const;
  // Blends a tint over the colour (Selectable transitions); duration 0 sets it at once.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color CanvasRendererColor() const { return tint_; }
  void SetCanvasRendererColor(Color c) { tint_ = c; }

  // Whether a pointer at this screen point hits the graphic: raycastTarget, the rectangle (with
  // the masks above), canvas groups blocking ray casts, and any ICanvasRaycastFilter on the object.
  virtual bool Raycast(Vector2 screenPoint) const;

  // Screen-pixel box of the rectangle (kept for callers that place things on the screen).
  Rect ScreenRect() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
  static void Reflect(TypeBuilder<Graphic>& t);

 protected:
  // Called by every UI update before rebuilding: compare authored fields written directly with
  // the values of the last build and mark what changed dirty; return whether anything did. The
  // base checks `color`; overrides call it too.
  virtual bool DetectChanges();

 private:
  friend struct ui_internal::Access;
  UiMesh mesh_;
  bool verticesDirty_ = true;
  bool layoutDirty_ = true;
  bool materialDirty_ = true;
  bool pushed_ = true;  // the batcher has not taken the mesh yet
  Color builtColor_;
  Color tint_ = Color::White();
  int depth_ = -1;
  mutable Canvas* canvas_ = nullptr;
  mutable uint64_t canvasKey_ = 0, canvasTopology_ = 0;
  uint64_t tweenId_ = 0;
};

}  // namespace engine
