/*
 * Builds the mesh for a filled image whose sprite has borders. Other image types go to the base
 * class; a horizontal or vertical fill with borders goes to PopulateSlicedFill. That method lays
 * out four points per axis for positions and texture coordinates, pulls in the point where the
 * fill ends, and emits the cells up to it.
 */
#include "ui/menu/ExtendImage.h"

#include "engine/math/Color32.h"
#include "engine/ui/RectTransform.h"

namespace Veltor::NewUI {
namespace {

// Borders scaled to the pixel-adjusted rectangle, then shrunk together when they overlap.
engine::Vector4 AdjustedBorders(engine::Vector4 border, const engine::Rect& adjusted, const engine::Rect& own) {
  // Pairs the borders per axis: x with z horizontally, y with w vertically. The pointers change
  // the by-value copy that is returned.
  float* lo[2] = {&border.x, &border.y};
  float* hi[2] = {&border.z, &border.w};
  const float ownSize[2] = {own.width, own.height};
  const float size[2] = {adjusted.width, adjusted.height};
  for (int axis = 0; axis < 2; ++axis) {
    if (ownSize[axis] != 0) {
      const float scale = size[axis] / ownSize[axis];
      *lo[axis] *= scale;
      *hi[axis] *= scale;
    }
    const float sum = *lo[axis] + *hi[axis];
    // Borders of 60 and 60 on a width of 100 add up to 120, so both are scaled by 100/120 to 50
    // and the middle shrinks to nothing.
    if (sum != 0 && sum > size[axis]) {
      const float scale = size[axis] / sum;
      *lo[axis] *= scale;
      *hi[axis] *= scale;
    }
  }
  return border;
}

float& Axis(engine::Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

void ExtendImage::OnPopulateMesh(engine::UiMesh& mesh) {
  if (type != Type::Filled) {
    Image::OnPopulateMesh(mesh);
    return;
  }
  const bool linear = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical;
  if (linear && HasBorder()) {
    // Let the base record what it drew from, so later changes are still seen.
    Image::OnPopulateMesh(mesh);
    PopulateSlicedFill(mesh);
    return;
  }
  mesh.Clear();
}

void ExtendImage::PopulateSlicedFill(engine::UiMesh& mesh) {
  const engine::Sprite* s = ActiveSprite();
  engine::Vector4 outer, inner, margin, border;
  if (s) {
    outer = OuterUV(s);
    inner = InnerUV(s);
    margin = Padding(s);
    border = Border(s);
  }
  const engine::Rect r = GetPixelAdjustedRect();
  const float ppu = PixelsPerUnit();
  auto* rt = GetComponent<engine::RectTransform>();
  border = AdjustedBorders({border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu}, r, rt ? rt->GetRect() : r);
  margin = {margin.x / ppu, margin.y / ppu, margin.z / ppu, margin.w / ppu};

  // Points run from the outer edge through both borders to the far edge, so p[i] to p[i + 1] is
  // one cell.
  auto& p = s_VertScratch;
  auto& u = s_UVScratch;
  p[0] = {margin.x, margin.y};
  p[1] = {border.x, border.y};
  p[2] = {r.width - border.z, r.height - border.w};
  p[3] = {r.width - margin.z, r.height - margin.w};
  for (auto& v : p) v = {v.x + r.x, v.y + r.y};
  u[0] = {outer.x, outer.y};
  u[1] = {inner.x, inner.y};
  u[2] = {inner.z, inner.w};
  u[3] = {outer.z, outer.w};

  const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
  const float f = fillAmount;
  const float length = Axis(p[3], axis) - Axis(p[0], axis);
  int cells = 0;
  // The three shares add up to 1. A width of 100 with borders of 20 and no padding gives t = 0.2,
  // m = 0.6 and end = 0.2. With no length, cells stays 0 and nothing is drawn.
  if (length > 0) {
    const float t = (Axis(p[1], axis) - Axis(p[0], axis)) / length;
    const float m = (Axis(p[2], axis) - Axis(p[1], axis)) / length;
    const float end = (Axis(p[3], axis) - Axis(p[2], axis)) / length;
    if (f >= t + m) {
      // A zero end border has nothing left to reveal.
      const float k = end > 0 ? 1 - (f - (t + m)) / end : 0.0f;
      // With those shares, a fill of 0.9 gives k = 0.5: the far edge moves from 100 to 90 and its
      // texture coordinate moves halfway too, so the border is cut, not squeezed.
      Axis(p[3], axis) -= (Axis(p[3], axis) - Axis(p[2], axis)) * k;
      Axis(u[3], axis) -= k * (Axis(u[3], axis) - Axis(u[2], axis));
      cells = 3;
    } else if (f >= t) {
      // A fill of 0.5 moves p[2] from 80 to 50. The texture coordinates stay, so the whole middle
      // is fitted into the shorter span. Here m is above zero, since otherwise the branch before
      // would have been taken.
      Axis(p[2], axis) -= (Axis(p[2], axis) - Axis(p[1], axis)) * (1 - (f - t) / m);
      cells = 2;
    } else {
      const float k = t > 0 ? 1 - f / t : 1.0f;
      Axis(p[1], axis) -= (Axis(p[1], axis) - Axis(p[0], axis)) * k;
      Axis(u[1], axis) -= k * (Axis(u[1], axis) - Axis(u[0], axis));
      cells = 1;
    }
  }

  // Drops what the base class drew, which would otherwise lie under these quads.
  mesh.Clear();
  const engine::Color32 c(color);
  // The fill limits cells along its own axis; the other axis keeps all three.
  const int columns = axis == 0 ? cells : 3;
  const int rows = axis == 1 ? cells : 3;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      if (!fillCenter && i == 1 && j == 1) continue;
      mesh.AddQuad({p[i].x, p[j].y}, {p[i + 1].x, p[j + 1].y}, c, {u[i].x, u[j].y}, {u[i + 1].x, u[j + 1].y});
    }
}

}  // namespace Veltor::NewUI
