#pragma once
// What the UI update keeps per separately drawn canvas between frames: the graphics it drew with
// what they looked like, its layout objects, and its draw batches in screen pixels.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/UiDrawList.h"

namespace engine {
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class UiBlur;
}  // namespace engine

namespace engine::ui_internal {

struct ClipRect {
  bool on = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const ClipRect&) const = default;
};

struct DrawEntry {
  Graphic* graphic = nullptr;
  const RectTransform* rect = nullptr;
  const UiBlur* blur = nullptr;
  uint64_t rectStamp = 0;
  Color factor;  // cross-fade tint with the groups' alpha
  ClipRect clip;
  const void* texture = nullptr;
  bool hidden = false;  // a mask's own graphic with showMaskGraphic off
  bool changed = false;
  bool operator==(const DrawEntry& o) const {
    return graphic == o.graphic && rectStamp == o.rectStamp && factor == o.factor && clip == o.clip &&
           texture == o.texture && hidden == o.hidden;
  }
};

struct CanvasState {
  Canvas* canvas = nullptr;
  std::vector<DrawEntry> entries, scratch;
  std::vector<RectTransform*> layoutObjects;
  bool hasControllers = false;
  uint64_t structure = 0;
  bool layoutDirty = true;
  bool batchDirty = true;
  bool seen = false;
  UiDrawList batch;
};

CanvasState& StateOf(Canvas* c);
void ForgetCanvas(Canvas* c);

}  // namespace engine::ui_internal
