/*
 * Builds the mesh of an image from its sprite: stretched, nine-sliced, tiled or partly filled.
 * OnPopulateMesh picks the builder by type; each builder starts from the pixel-adjusted rectangle
 * and pairs positions with uvs taken from the sprite's place in its texture. Sprite pixels become
 * canvas units through PixelsPerUnit, while uvs stay in texture fractions. The fields that shape
 * the mesh are snapshotted in seen_, which DetectChanges compares to decide whether to rebuild.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Far more quads than any sane tiling needs; tiles grow beyond it rather than exhaust memory.
constexpr int kMaxTiles = 16000;

// Borders are left, bottom, right, top. They are first rescaled from the original rectangle to the
// adjusted one, then shrunk in proportion if the two opposite ones do not fit: 30 and 10 on a
// width of 20 become 15 and 5, so they meet without crossing.
Vector4 AdjustBorders(Vector4 border, const Rect& adjusted, const Rect& original) {
  for (int axis = 0; axis <= 1; ++axis) {
    float size = adjusted.Size()[axis], orig = original.Size()[axis];
    float& lo = axis == 0 ? border.x : border.y;
    float& hi = axis == 0 ? border.z : border.w;
    if (orig != 0) {
      lo *= size / orig;
      hi *= size / orig;
    }
    float sum = lo + hi;
    if (sum != 0 && sum > size) {
      lo *= size / sum;
      hi *= size / sum;
    }
  }
  return border;
}

// Position → uv by the linear map of rect onto uvRect.
Vector2 MapUv(Vector2 p, const Rect& r, const Vector4& uv) {
  // A rectangle without extent maps to the start of the uv range instead of dividing by zero.
  float tx = r.width != 0 ? (p.x - r.x) / r.width : 0, ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}

// Where a ray from c at angle a (radians) leaves r.
Vector2 RayToEdge(Vector2 c, float a, const Rect& r) {
  // The nearest edge in the ray's direction wins. From the lower-left corner of a 100 by 50
  // rectangle at 45 degrees, the top edge comes first and the result is (50, 50). Components close
  // to zero are left out because dividing by them would give huge distances.
  Vector2 d{std::cos(a), std::sin(a)};
  float t = 1e30f;
  if (d.x > 1e-7f) t = std::min(t, (r.XMax() - c.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, (r.XMin() - c.x) / d.x);
  if (d.y > 1e-7f) t = std::min(t, (r.YMax() - c.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, (r.YMin() - c.y) / d.y);
  if (t > 1e29f) t = 0;
  // Rounding can land the point slightly outside; the clamp puts it back on the rectangle.
  Vector2 p = c + d * t;
  return {std::clamp(p.x, r.XMin(), r.XMax()), std::clamp(p.y, r.YMin(), r.YMax())};
}

// The part of r swept by a ray from c turning from angle `start` by `sweep` (radians, positive
// anticlockwise), as a fan of triangles around c. c lies in r (or on its edge), so the swept
// region is star-shaped around it.
void AddSector(UiMesh& m, const Rect& r, Vector2 c, float start, float sweep, Color32 color, const Vector4& uv) {
  if (sweep == 0 || r.width == 0 || r.height == 0) return;
  // At most six are used: the two ends of the sweep and four corners between them.
  std::array<Vector2, 8> points{};
  int n = 0;
  points[n++] = RayToEdge(c, start, r);
  // Corners strictly inside the swept range, in sweep order.
  const Vector2 corners[4] = {{r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}, {r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}};
  float insideAngle[4] = {};
  Vector2 insideCorner[4] = {};
  int k = 0;
  for (Vector2 corner : corners) {
    Vector2 d = corner - c;
    // A corner that coincides with c has no direction. This happens for Radial90, where c is
    // itself a corner.
    if (d.x == 0 && d.y == 0) continue;
    float a = std::atan2(d.y, d.x);
    // The angle turned from start in the direction of the sweep, brought into the range 0 to 2 pi.
    // With start 90 degrees and a clockwise sweep, a corner at 45 degrees has a rel of 45 degrees.
    // This makes corners sortable the same way for both directions.
    float rel = sweep > 0 ? a - start : start - a;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    // Corners on either end of the sweep are dropped, since RayToEdge already supplies those
    // points and a second copy would add an empty triangle.
    if (!(rel > 1e-6f && rel < std::fabs(sweep) - 1e-6f)) continue;
    // Insertion by angle: at most four corners.
    int j = k++;
    for (; j > 0 && insideAngle[j - 1] > rel; --j) {
      insideAngle[j] = insideAngle[j - 1];
      insideCorner[j] = insideCorner[j - 1];
    }
    insideAngle[j] = rel;
    insideCorner[j] = corner;
  }
  for (int i = 0; i < k; ++i) points[n++] = insideCorner[i];
  points[n++] = RayToEdge(c, start + sweep, r);
  // Taken before the centre is added, so it is the centre's own index and point i sits at centre +
  // 1 + i, even if the mesh already holds vertices.
  auto centre = static_cast<uint32_t>(m.VertexCount());
  m.AddVertex({c.x, c.y, 0}, color, MapUv(c, r, uv));
  for (int i = 0; i < n; ++i) m.AddVertex({points[i].x, points[i].y, 0}, color, MapUv(points[i], r, uv));
  for (int i = 0; i + 1 < n; ++i) {
    // Front faces wind clockwise seen from the viewer; keep every triangle the same way round.
    if (sweep > 0)
      m.AddTriangle(centre, centre + 2 + i, centre + 1 + i);
    else
      m.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
  }
}

}  // namespace

const Sprite* Image::ActiveSprite() const {
  return overrideSprite ? overrideSprite.get() : sprite.get();
}

// Sprite pixels per canvas unit. A sprite of 200 pixels per unit against a reference of 100 gives
// 2, so 64 pixels cover 32 units. A reference or multiplier that is not positive counts as a
// factor of 1, which keeps callers from dividing by zero on its account.
float Image::PixelsPerUnit() const {
  float spritePpu = ActiveSprite() ? ActiveSprite()->PixelsPerUnit() : 100;
  float reference = 100;
  if (Canvas* c = GetCanvas())
    if (const CanvasScaler* scaler = c->RootScaler()) reference = scaler->referencePixelsPerUnit;
  float ppu = reference > 0 ? spritePpu / reference : 1;
  return ppu * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
}

bool Image::HasBorder() const {
  Vector4 b = Border(ActiveSprite());
  return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

// The result is left, bottom, right, top as fractions of the texture: a 32 by 32 sprite at (64, 0)
// in a 256 by 128 texture gives 0.25, 0, 0.375, 0.25. Without a usable texture all four are zero.
Vector4 Image::OuterUV(const Sprite* s) {
  if (!s || !s->GetTexture() || s->GetTexture()->Width() == 0 || s->GetTexture()->Height() == 0) return {};
  float w = static_cast<float>(s->GetTexture()->Width()), h = static_cast<float>(s->GetTexture()->Height());
  Rect r = s->GetRect();
  return {r.XMin() / w, r.YMin() / h, r.XMax() / w, r.YMax() / h};
}

// The border is taken off in sprite pixels, not canvas units, because uvs do not depend on how
// large the image is drawn.
Vector4 Image::InnerUV(const Sprite* s) {
  if (!s || !s->GetTexture() || s->GetTexture()->Width() == 0 || s->GetTexture()->Height() == 0) return {};
  float w = static_cast<float>(s->GetTexture()->Width()), h = static_cast<float>(s->GetTexture()->Height());
  Rect r = s->GetRect();
  Vector4 b = s->Border();
  return {(r.XMin() + b.x) / w, (r.YMin() + b.y) / h, (r.XMax() - b.z) / w, (r.YMax() - b.w) / h};
}

Vector4 Image::Border(const Sprite* s) {
  return s ? s->Border() : Vector4{};
}

Vector4 Image::Padding(const Sprite* s) {
  return s ? s->Padding() : Vector4{};
}

void Image::SetNativeSize() {
  const Sprite* s = ActiveSprite();
  auto* rt = GetRectTransform();
  if (!s || !rt) return;
  float ppu = PixelsPerUnit();
  // With both anchors at one point no stretch is left between them, and sizeDelta alone carries
  // the size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {s->GetRect().width / ppu, s->GetRect().height / ppu};
  SetAllDirty();
}

float Image::PreferredWidth() const {
  const Sprite* s = ActiveSprite();
  return s ? s->GetRect().width / PixelsPerUnit() : 0;
}

float Image::PreferredHeight() const {
  const Sprite* s = ActiveSprite();
  return s ? s->GetRect().height / PixelsPerUnit() : 0;
}

const Texture* Image::MainTexture() const {
  const Sprite* s = ActiveSprite();
  return s ? s->GetTexture().get() : nullptr;
}

bool Image::DetectChanges() {
  Seen now{ActiveSprite(), type,       preserveAspect,          fillCenter, fillClockwise,
           fillMethod,     fillAmount, pixelsPerUnitMultiplier, fillOrigin};
  // Called before the early return so the base class checks its own fields even when nothing here
  // differs.
  bool changed = Graphic::DetectChanges();
  if (now == seen_) return changed;
  // Another sprite can bring another texture and another preferred size, so the material and the
  // layout are marked as well as the vertices.
  if (now.sprite != seen_.sprite) {
    SetMaterialDirty();
    SetLayoutDirty();
  }
  seen_ = now;
  SetVerticesDirty();
  return true;
}

void Image::OnPopulateMesh(UiMesh& m) {
  m.Clear();
  // Records the state this mesh is built from, so the next DetectChanges does not ask for the same
  // mesh again.
  seen_ = {ActiveSprite(), type,       preserveAspect,          fillCenter, fillClockwise,
           fillMethod,     fillAmount, pixelsPerUnitMultiplier, fillOrigin};
  // Filling works without a sprite, using the full 0 to 1 uv range; the other types leave the mesh
  // to Graphic.
  if (!ActiveSprite()) {
    if (type == Type::Filled)
      PopulateFilled(m);
    else
      Graphic::OnPopulateMesh(m);
    return;
  }
  switch (type) {
    case Type::Simple:
      PopulateSimple(m, preserveAspect);
      break;
    case Type::Sliced:
      // Without borders there is nothing to slice, so the sprite is stretched over the whole
      // rectangle and preserveAspect is not applied.
      if (HasBorder())
        PopulateSliced(m);
      else
        PopulateSimple(m, false);
      break;
    case Type::Tiled:
      PopulateTiled(m);
      break;
    case Type::Filled:
      PopulateFilled(m);
      break;
  }
}

namespace {
// The drawing rectangle of a simple or filled image: the sprite's transparent margins cut away,
// and with preserveAspect the largest rectangle of the sprite's shape that fits, placed by pivot.
Rect DrawingRect(const Rect& r, const Sprite* s, bool preserveAspect, Vector2 pivot) {
  if (!s) return r;
  Vector4 pad = s->Padding();
  Vector2 size = s->GetRect().Size();
  // The sprite's full shape is its rectangle plus the trimmed margins; aspect and margins are both
  // measured against this full size.
  float sw = size.x + pad.x + pad.z, sh = size.y + pad.y + pad.w;
  Rect out = r;
  if (preserveAspect && sw > 0 && sh > 0) {
    // A square sprite in a 200 by 100 rectangle has aspect 1 against 2, so its width becomes 100
    // and the 100 left over is split by the pivot: 50 on the left at pivot 0.5.
    float aspect = sw / sh, rectAspect = r.height != 0 ? r.width / r.height : 0;
    if (aspect > rectAspect) {
      float h = r.width / aspect;
      out.y += (r.height - h) * pivot.y;
      out.height = h;
    } else {
      float w = r.height * aspect;
      out.x += (r.width - w) * pivot.x;
      out.width = w;
    }
  }
  // The margins scale with the drawn size: a full width of 100 with 10 trimmed on each side, drawn
  // 200 wide, covers 20 to 180.
  if (sw > 0 && sh > 0) {
    float x0 = out.x + out.width * pad.x / sw, x1 = out.x + out.width * (sw - pad.z) / sw;
    float y0 = out.y + out.height * pad.y / sh, y1 = out.y + out.height * (sh - pad.w) / sh;
    out = Rect::MinMaxRect(x0, y0, x1, y1);
  }
  return out;
}
}  // namespace

void Image::PopulateSimple(UiMesh& m, bool keepAspect) {
  auto* rt = GetComponent<RectTransform>();
  Rect r = DrawingRect(GetPixelAdjustedRect(), ActiveSprite(), keepAspect, rt ? rt->pivot : Vector2{0.5f, 0.5f});
  Vector4 uv = OuterUV(ActiveSprite());
  m.AddQuad(r.Min(), r.Max(), Color32(color), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::PopulateSliced(UiMesh& m) {
  const Sprite* s = ActiveSprite();
  auto* rt = GetComponent<RectTransform>();
  Rect r = GetPixelAdjustedRect();
  float ppu = PixelsPerUnit();
  Vector4 outer = OuterUV(s), inner = InnerUV(s), pad = Padding(s), border = Border(s);
  pad = {pad.x / ppu, pad.y / ppu, pad.z / ppu, pad.w / ppu};
  border = AdjustBorders({border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu}, r, rt ? rt->GetRect() : r);
  // Four cuts on each axis, from the outer edge inside the padding to the border lines and out
  // again. The x of one entry is combined with the y of another, so four points describe the whole
  // three by three grid, and u holds the matching texture cuts.
  const Vector2 p[4] = {{r.x + pad.x, r.y + pad.y},
                        {r.x + border.x, r.y + border.y},
                        {r.x + r.width - border.z, r.y + r.height - border.w},
                        {r.x + r.width - pad.z, r.y + r.height - pad.w}};
  const Vector2 u[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
  Color32 c(color);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (!fillCenter && i == 1 && j == 1) continue;
      if (p[i + 1].x <= p[i].x || p[j + 1].y <= p[j].y) continue;  // an empty cell draws nothing
      m.AddQuad({p[i].x, p[j].y}, {p[i + 1].x, p[j + 1].y}, c, {u[i].x, u[j].y}, {u[i + 1].x, u[j + 1].y});
    }
}

void Image::PopulateTiled(UiMesh& m) {
  const Sprite* s = ActiveSprite();
  auto* rt = GetComponent<RectTransform>();
  Rect r = GetPixelAdjustedRect();
  float ppu = PixelsPerUnit();
  Vector4 outer = OuterUV(s), inner = InnerUV(s), border = Border(s);
  Vector2 spriteSize = s->GetRect().Size();
  // Computed before the border is adjusted, so squeezed borders do not change the scale of the
  // tiles. A 64-pixel sprite with borders of 8 on both sides at 2 pixels per unit gives tiles 24
  // wide.
  float tileW = (spriteSize.x - border.x - border.z) / ppu, tileH = (spriteSize.y - border.y - border.w) / ppu;
  border = AdjustBorders({border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu}, r, rt ? rt->GetRect() : r);
  float x0 = r.x + border.x, x1 = r.x + r.width - border.z, y0 = r.y + border.y, y1 = r.y + r.height - border.w;
  // A sprite whose borders leave no middle gets one tile stretched over the whole span.
  if (tileW <= 0) tileW = x1 - x0;
  if (tileH <= 0) tileH = y1 - y0;
  Color32 c(color);
  // Keep the tile count bounded: a tiny sprite on a huge rectangle would otherwise need millions.
  if (tileW > 0 && tileH > 0) {
    // Both sides grow by the square root of the excess: 100000 tiles are 6.25 times the limit, so
    // each side grows by 2.5 times 1.01. Rounding up can still leave the count above the limit,
    // hence the loop; the extra one percent keeps each round growing the tiles.
    double count = std::ceil((x1 - x0) / tileW) * std::ceil((y1 - y0) / tileH);
    while (count > kMaxTiles) {
      float grow = static_cast<float>(std::sqrt(count / kMaxTiles)) * 1.01f;
      tileW *= grow;
      tileH *= grow;
      count = std::ceil((x1 - x0) / tileW) * std::ceil((y1 - y0) / tileH);
    }
  }
  // Repeats [u0,u1] across [a,b) in steps of `tile`, the last one cut.
  auto tiles = [](float a, float b, float tile, float u0, float u1, auto&& emit) {
    if (b <= a) return;
    // A step of zero would never advance the loop below, so the span is emitted whole.
    if (tile <= 0) {
      emit(a, b, u0, u1);
      return;
    }
    // A span of 25 with tiles of 10 gives 0 to 10, 10 to 20 and 20 to 25, the last using half of
    // the uv range so the picture is cut, not squeezed. The small tolerance prevents a sliver tile
    // when rounding stops x just short of b.
    for (float x = a; x < b - 1e-4f; x += tile) {
      float e = std::min(x + tile, b);
      emit(x, e, u0, u0 + (u1 - u0) * (e - x) / tile);
    }
  };
  bool hasBorder = HasBorder();
  if (fillCenter) {
    // The outer call walks the rows and the inner one the columns, so every tile gets its own cut
    // in both directions.
    tiles(y0, y1, tileH, inner.y, inner.w, [&](float ya, float yb, float va, float vb) {
      tiles(x0, x1, tileW, inner.x, inner.z, [&](float xa, float xb, float ua, float ub) {
        m.AddQuad({xa, ya}, {xb, yb}, c, {ua, va}, {ub, vb});
      });
    });
  }
  if (!hasBorder) return;
  // Edges repeat along their length; corners once.
  tiles(y0, y1, tileH, inner.y, inner.w, [&](float ya, float yb, float va, float vb) {
    if (border.x > 0) m.AddQuad({r.x, ya}, {x0, yb}, c, {outer.x, va}, {inner.x, vb});
    if (border.z > 0) m.AddQuad({x1, ya}, {r.x + r.width, yb}, c, {inner.z, va}, {outer.z, vb});
  });
  tiles(x0, x1, tileW, inner.x, inner.z, [&](float xa, float xb, float ua, float ub) {
    if (border.y > 0) m.AddQuad({xa, r.y}, {xb, y0}, c, {ua, outer.y}, {ub, inner.y});
    if (border.w > 0) m.AddQuad({xa, y1}, {xb, r.y + r.height}, c, {ua, inner.w}, {ub, outer.w});
  });
  // Index 0 is the low side and 1 the high side, each with its start and end; the loops combine
  // them into the four corners and skip those without area.
  float xs[2][2] = {{r.x, x0}, {x1, r.x + r.width}}, us[2][2] = {{outer.x, inner.x}, {inner.z, outer.z}};
  float ys[2][2] = {{r.y, y0}, {y1, r.y + r.height}}, vs[2][2] = {{outer.y, inner.y}, {inner.w, outer.w}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      if (xs[i][1] > xs[i][0] && ys[j][1] > ys[j][0])
        m.AddQuad({xs[i][0], ys[j][0]}, {xs[i][1], ys[j][1]}, c, {us[i][0], vs[j][0]}, {us[i][1], vs[j][1]});
}

void Image::PopulateFilled(UiMesh& m) {
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (!(f > 0)) return;  // also NaN
  auto* rt = GetComponent<RectTransform>();
  const Sprite* s = ActiveSprite();
  Rect r = DrawingRect(GetPixelAdjustedRect(), s, preserveAspect, rt ? rt->pivot : Vector2{0.5f, 0.5f});
  Vector4 uv = s ? OuterUV(s) : Vector4{0, 0, 1, 1};
  Color32 c(color);
  switch (fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
      Vector2 lo = r.Min(), hi = r.Max();
      Vector2 uvLo{uv.x, uv.y}, uvHi{uv.z, uv.w};
      float length = hi[axis] - lo[axis], uvLength = uvHi[axis] - uvLo[axis];
      // The rectangle and the uvs are cut by the same fraction, so the sprite is uncovered rather
      // than squeezed. Origin 1 keeps the right or top edge: a length of 200 at 0.25 leaves 150 to
      // 200. Any other origin keeps the left or bottom edge.
      if (fillOrigin == 1) {
        lo[axis] = hi[axis] - length * f;
        uvLo[axis] = uvHi[axis] - uvLength * f;
      } else {
        hi[axis] = lo[axis] + length * f;
        uvHi[axis] = uvLo[axis] + uvLength * f;
      }
      m.AddQuad(lo, hi, c, uvLo, uvHi);
      return;
    }
    case FillMethod::Radial90: {
      int o = std::clamp(fillOrigin, 0, 3);
      const Vector2 corners[4] = {
          {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
      // The direction from each corner into the rectangle, for corners lower-left, upper-left,
      // upper-right, lower-right. Starting 45 degrees to one side of it puts the first ray along
      // an edge: lower-left, clockwise, at 0.5 sweeps from 90 to 45 degrees. The amount is a share
      // of the angle, so in a rectangle that is not square it is not the same share of the area.
      const float bisector[4] = {45, -45, -135, 135};
      float start = (bisector[o] + (fillClockwise ? 45.0f : -45.0f)) * kPi / 180;
      float sweep = (fillClockwise ? -90.0f : 90.0f) * f * kPi / 180;
      AddSector(m, r, corners[o], start, sweep, c, uv);
      return;
    }
    case FillMethod::Radial180: {
      int o = std::clamp(fillOrigin, 0, 3);
      // Origins bottom, left, top, right: the centre of that edge, the inward normal's angle.
      const Vector2 centres[4] = {
          {r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
      // The sweep starts along the edge itself, a quarter turn from the normal: from the bottom,
      // clockwise, it runs from 180 degrees towards 0.
      const float normal[4] = {90, 0, -90, 180};
      float start = (normal[o] + (fillClockwise ? 90.0f : -90.0f)) * kPi / 180;
      float sweep = (fillClockwise ? -180.0f : 180.0f) * f * kPi / 180;
      AddSector(m, r, centres[o], start, sweep, c, uv);
      return;
    }
    case FillMethod::Radial360: {
      int o = std::clamp(fillOrigin, 0, 3);
      // The order differs from Radial180: origin 1 means left there and right here. From the top,
      // clockwise, an amount of 0.25 sweeps from 90 to 0 degrees and covers the upper-right
      // quarter.
      const float direction[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      float start = direction[o] * kPi / 180;
      float sweep = (fillClockwise ? -360.0f : 360.0f) * f * kPi / 180;
      AddSector(m, r, r.Center(), start, sweep, c, uv);
      return;
    }
  }
}

}  // namespace engine
