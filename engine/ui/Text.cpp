/*
 * Turns a string and its settings into glyph quads for the renderer and answers caret questions
 * from the same layout. The fields, rectangle and canvas scale are gathered into one settings
 * value and compared with the value kept from the last layout, so the generator runs again only on
 * a difference. Filling the mesh copies the laid-out quads and records where each part starts;
 * sending edited quads relies on those records and on the stored pixel shift, so it has to come
 * after a fill. The caret methods read the layout as it stands and never refresh it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "GlyphAtlasTexture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Covers each field that Settings() fills. A setting added there but not here could change without
// causing a new layout. Sizes are compared exactly, so the smallest resize counts as a difference.
bool SameSettings(const TextGenerationSettings& a, const TextGenerationSettings& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.richText == b.richText &&
         a.color == b.color && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
         a.horizontalOverflow == b.horizontalOverflow && a.verticalOverflow == b.verticalOverflow &&
         a.resizeTextForBestFit == b.resizeTextForBestFit && a.resizeTextMinSize == b.resizeTextMinSize &&
         a.resizeTextMaxSize == b.resizeTextMaxSize && a.extents.x == b.extents.x && a.extents.y == b.extents.y &&
         a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y && a.scaleFactor == b.scaleFactor;
}

}  // namespace

// Setting an equal string returns before anything is marked, so a caller may do it each frame
// without causing a rebuild. A real change marks the layout too, because the preferred size
// depends on the text.
void Text::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  SetVerticesDirty();
  SetLayoutDirty();
}

TextGenerationSettings Text::Settings() const {
  TextGenerationSettings s;
  // The fallback is resolved before the comparison, so the settings hold the font really used and
  // a different default font also counts as a change.
  s.font = font ? font : Font::Default();
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.richText = supportRichText;
  s.color = color;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.resizeTextForBestFit = resizeTextForBestFit;
  s.resizeTextMinSize = resizeTextMinSize;
  s.resizeTextMaxSize = resizeTextMaxSize;
  if (auto* rt = GetComponent<RectTransform>()) {
    const Rect r = rt->GetRect();
    s.extents = {r.width, r.height};
    s.pivot = rt->pivot;
  }
  // Being part of the settings, the canvas scale brings a new layout when it changes; without a
  // canvas the struct's own default stays.
  if (Canvas* c = GetCanvas()) s.scaleFactor = c->ScaleFactor();
  return s;
}

bool Text::LayoutCurrent(const TextGenerationSettings& s) const {
  return laidOut_ && laidText_ == text && SameSettings(laidSettings_, s);
}

// Refills info_, which discards quad edits made through EditableTextInfo(). The copies of text and
// settings are what later comparisons run against, so they must be stored together with the
// layout.
void Text::Layout(const TextGenerationSettings& s) {
  generator_.Populate(text, s, info_);
  laidOut_ = true;
  laidText_ = text;
  laidSettings_ = s;
}

// Does at once what OnPopulateMesh() would do later. When the layout is current it returns before
// touching the mesh, so edited quads survive the call.
void Text::ForceMeshUpdate() {
  const TextGenerationSettings s = Settings();
  if (LayoutCurrent(s)) return;
  Layout(s);
  FillMesh(EditableMesh());
  PushMesh();
}

// The fields are public and can be written without SetText(), so they are compared with the last
// layout here. The base class runs first and its result is kept, whether or not the text differs.
bool Text::DetectChanges() {
  bool changed = Graphic::DetectChanges();
  if (!laidOut_ || laidText_ != text || !SameSettings(laidSettings_, Settings())) {
    SetVerticesDirty();
    SetLayoutDirty();
    changed = true;
  }
  return changed;
}

// The mesh may be asked for when the text itself has not changed; the existing layout, with its
// edits, is then copied again instead of being rebuilt.
void Text::OnPopulateMesh(UiMesh& mesh) {
  const TextGenerationSettings s = Settings();
  if (!LayoutCurrent(s)) Layout(s);
  FillMesh(mesh);
}

// Moves an upright, unscaled label by under a pixel so its glyphs land on whole screen pixels.
Vector3 Text::PixelSnap() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  const Matrix4x4& m = rt->LocalToScreen();
  const float sx = m(0, 0), sy = m(1, 1);
  // Any rotation, skew or mirroring leaves the label where it is.
  if (m(0, 1) != 0 || m(1, 0) != 0 || sx <= 0 || sy <= 0) return {};
  const float scale = laidSettings_.scaleFactor > 0 ? laidSettings_.scaleFactor : 1.0f;
  // The transform must scale by what the glyphs were laid out for; at another scale, moving the
  // origin would not bring them onto whole pixels.
  if (std::abs(sx - scale) > 1e-4f || std::abs(sy - scale) > 1e-4f) return {};
  const Vector3 origin = m.MultiplyPoint(Vector3(0, 0, 0));
  // Worked in screen pixels, then divided back to local units: at scale 2 an origin at 100.3 needs
  // -0.3 pixels, which is -0.15 locally. The shift is at most half a pixel on either axis.
  return {(std::round(origin.x) - origin.x) / sx, (std::round(origin.y) - origin.y) / sy, 0};
}

void Text::FillMesh(UiMesh& mesh) {
  mesh.Clear();
  // Kept so that UpdateVertexData() moves edited quads by the same amount.
  snap_ = PixelSnap();
  meshStarts_.assign(static_cast<std::size_t>(info_.meshCount), 0);
  for (int m = 0; m < info_.meshCount; ++m) {
    const TextMeshInfo& tm = info_.meshes[static_cast<std::size_t>(m)];
    meshStarts_[static_cast<std::size_t>(m)] = mesh.VertexCount();
    const auto base = static_cast<uint32_t>(mesh.VertexCount());
    const auto firstIndex = static_cast<uint32_t>(mesh.IndexCount());
    for (std::size_t v = 0; v < tm.vertices.size(); ++v)
      mesh.AddVertex(tm.vertices[v] + snap_, tm.colors[v], tm.uvs[v]);
    for (uint32_t q = 0; q < static_cast<uint32_t>(tm.QuadCount()); ++q) {
      // Four vertices a quad, two triangles sharing a diagonal: with base 0, the second quad gives
      // 4,5,6 and 6,7,4.
      const uint32_t i = base + q * 4;
      mesh.AddTriangle(i, i + 1, i + 2);
      mesh.AddTriangle(i + 2, i + 3, i);
    }
    // Each atlas page is its own texture.
    if (info_.meshCount > 1 && tm.page)
      mesh.AddSubMesh(GlyphAtlasTexture::For(*tm.page), firstIndex,
                      static_cast<uint32_t>(mesh.IndexCount()) - firstIndex);
  }
}

// Rewrites positions and colours in place; texture coordinates and triangles stay as FillMesh()
// left them. The shift is added to the unshifted source, so repeated calls don't accumulate it.
// Both loops stop at the shorter side, in case the text info no longer matches the filled mesh.
void Text::UpdateVertexData() {
  UiMesh& mesh = EditableMesh();
  auto& vertices = mesh.Vertices();
  for (int m = 0; m < info_.meshCount && m < static_cast<int>(meshStarts_.size()); ++m) {
    const TextMeshInfo& tm = info_.meshes[static_cast<std::size_t>(m)];
    const auto start = static_cast<std::size_t>(meshStarts_[static_cast<std::size_t>(m)]);
    for (std::size_t v = 0; v < tm.vertices.size() && start + v < vertices.size(); ++v) {
      vertices[start + v].position = tm.vertices[v] + snap_;
      vertices[start + v].color = tm.colors[v];
    }
  }
  PushMesh();
}

// The first page's texture, or null before there is a page. With several meshes, FillMesh() gives
// those with a page their own texture through sub-meshes.
const Texture* Text::MainTexture() const {
  if (info_.meshCount == 0 || !info_.meshes[0].page) return nullptr;
  return GlyphAtlasTexture::For(*info_.meshes[0].page);
}

Rect Text::CaretRect(int index) const {
  const auto& chars = info_.characters;
  const auto& lines = info_.lines;
  // Nothing is laid out, so the caret goes where one line of the font would stand. For a height of
  // 100, a centred pivot and a line of 20, a vertical anchor fraction of 1 puts its top at 50 and
  // 0 puts it at -30.
  if (lines.empty()) {
    const TextGenerationSettings s = Settings();
    const float h = s.font->Metrics(fontSize).LineHeight();
    const float x = -s.pivot.x * s.extents.x + (s.extents.x) * TextAnchorX(alignment);
    const float top = (1 - s.pivot.y) * s.extents.y - (s.extents.y - h) * (1 - TextAnchorY(alignment));
    return {x, top - h, 1, h};
  }
  index = std::clamp(index, 0, static_cast<int>(chars.size()));
  auto lineRect = [&](const TextLineInfo& l, float x) { return Rect(x, l.descender, 1, l.ascender - l.descender); };
  if (index < static_cast<int>(chars.size()) && chars[static_cast<std::size_t>(index)].lineIndex >= 0) {
    const TextCharacterInfo& c = chars[static_cast<std::size_t>(index)];
    return lineRect(lines[static_cast<std::size_t>(c.lineIndex)], c.origin);
  }
  // After the last shown character: the end of its line, or the start of the next after a line feed.
  int last = std::min(index, static_cast<int>(chars.size())) - 1;
  while (last >= 0 && chars[static_cast<std::size_t>(last)].lineIndex < 0) --last;
  // No earlier character has a line, so the caret stands at the start of the first.
  if (last < 0) return lineRect(lines.front(), lines.front().x);
  const TextCharacterInfo& c = chars[static_cast<std::size_t>(last)];
  const auto li = static_cast<std::size_t>(c.lineIndex);
  if (c.character == '\n' && li + 1 < lines.size()) return lineRect(lines[li + 1], lines[li + 1].x);
  return lineRect(lines[li], c.origin + c.advance);
}

int Text::CaretIndexAt(Vector2 p) const {
  const auto& lines = info_.lines;
  if (lines.empty()) return 0;
  std::size_t best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TextLineInfo& l = lines[k];
    // Zero inside the line's band, otherwise the gap to its nearer edge. The strict comparison
    // below keeps the earlier line on a tie.
    const float d = p.y > l.ascender ? p.y - l.ascender : (p.y < l.descender ? l.descender - p.y : 0);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  const TextLineInfo& l = lines[best];
  int end = l.firstCharacterIndex + l.characterCount;
  // A caret never goes after the line feed that ends a line.
  if (l.characterCount > 0 && info_.characters[static_cast<std::size_t>(end - 1)].character == '\n') --end;
  int index = l.firstCharacterIndex;
  float nearest = std::numeric_limits<float>::max();
  // Tries the position after the last character as well, hence the inclusive end. Equal distances
  // keep the lower index.
  for (int i = l.firstCharacterIndex; i <= end; ++i) {
    const float x = CaretRect(i).x;
    if (std::abs(x - p.x) < nearest) {
      nearest = std::abs(x - p.x);
      index = i;
    }
  }
  return index;
}

float Text::PreferredWidth() const {
  return generator_.PreferredSize(text, Settings()).x;
}

// Measures from the current fields, not from the last layout. Wrapped text is measured at the
// rectangle's width, so the result changes with it; otherwise -1 is passed in place of a width.
float Text::PreferredHeight() const {
  const TextGenerationSettings s = Settings();
  return generator_.PreferredSize(text, s, horizontalOverflow == HorizontalWrapMode::Wrap ? s.extents.x : -1).y;
}

}  // namespace engine
