/*
 * Draws one textured quad over the pixel-adjusted rectangle; building the mesh records the texture
 * and uvRect it used, and change detection compares the public fields with that record.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::OnPopulateMesh(UiMesh& m) {
  m.Clear();
  seenTexture_ = texture.get();
  seenUv_ = uvRect;
  Rect r = GetPixelAdjustedRect();
  m.AddQuad(r.Min(), r.Max(), Color32(color), {uvRect.XMin(), uvRect.YMin()}, {uvRect.XMax(), uvRect.YMax()});
}

bool RawImage::DetectChanges() {
  bool changed = Graphic::DetectChanges();
  if (seenTexture_ != texture.get()) {
    SetMaterialDirty();
    changed = true;
  }
  if (!(seenUv_ == uvRect)) {
    SetVerticesDirty();
    changed = true;
  }
  return changed;
}

void RawImage::SetNativeSize() {
  auto* rt = GetRectTransform();
  if (!texture || !rt) return;
  // Collapsed anchors make sizeDelta the whole size: a texture 256 wide with uvRect.width 0.5
  // gives 128.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {texture->Width() * uvRect.width, texture->Height() * uvRect.height};
  SetAllDirty();
}

}  // namespace engine
