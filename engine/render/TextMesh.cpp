/*
 * Lays text out as a mesh of small quads, using stb_easy_font for the glyph shapes. DrawMesh
 * splits the text into lines, measures them, shifts each by alignment and anchor in font pixels,
 * then scales to world units. The result is cached against the text and the layout fields.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <sstream>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {

TextMesh::TextMesh() {
  SetSharedMaterial(Material::DefaultSpriteMaterial());
}

const Mesh* TextMesh::DrawMesh() const {
  // built_ also guarantees that mesh_ exists here. Colour is left out of the comparison because it
  // is applied as the tint.
  if (built_ && builtText_ == text && builtSize_ == characterSize && builtSpacing_ == lineSpacing &&
      builtAnchor_ == anchor && builtAlignment_ == alignment)
    return mesh_->VertexCount() ? mesh_.get() : nullptr;
  if (!mesh_) mesh_ = std::make_shared<Mesh>("TextMesh");
  built_ = true;
  builtText_ = text;
  builtSize_ = characterSize;
  builtSpacing_ = lineSpacing;
  builtAnchor_ = anchor;
  builtAlignment_ = alignment;

  std::vector<std::string> lines;
  std::istringstream in(text);
  // A trailing newline adds no line, while an empty line in the middle is kept and takes up
  // height.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  const float lineHeight = 12.0f * lineSpacing;  // the font's own line step
  float widest = 0;
  for (auto& l : lines) widest = std::max(widest, static_cast<float>(stb_easy_font_width(l.data())));
  // The last line counts only its 7-pixel height: three lines at spacing 1 give 2 * 12 + 7 = 31.
  const float totalHeight = lines.empty() ? 0 : (lines.size() - 1) * lineHeight + 7.0f;

  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  std::vector<char> buffer;
  const float scale = characterSize * 0.1f;
  // The anchor is read as a 3 by 3 grid, row by row: index 5 gives column 2 and row 1, the middle
  // of the right edge.
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  const float ox = column == 0 ? 0 : (column == 1 ? widest * 0.5f : widest);
  const float oy = row == 0 ? 0 : (row == 1 ? totalHeight * 0.5f : totalHeight);
  for (size_t li = 0; li < lines.size(); ++li) {
    std::string& line = lines[li];
    if (line.empty()) continue;
    float w = static_cast<float>(stb_easy_font_width(line.data()));
    // With the widest line at 50 pixels, a line of 30 starts at 10 when centred and at 20 when
    // right-aligned.
    float lx =
        alignment == TextAlignment::Left ? 0 : (alignment == TextAlignment::Center ? (widest - w) * 0.5f : widest - w);
    // Room for about 270 bytes per character, the estimate stb_easy_font gives; its print call
    // stops when the buffer is full.
    buffer.resize(line.size() * 270 + 64);
    int quads = stb_easy_font_print(0, 0, line.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float* f = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      uint32_t base = static_cast<uint32_t>(v.size());
      for (int k = 0; k < 4; ++k) {
        const float* p = f + (q * 4 + k) * 4;  // x, y, z, colour bytes
        float x = (p[0] + lx - ox) * scale;
        // The font's y grows downwards, so it is negated for the y-up world.
        float y = -(p[1] + li * lineHeight - oy) * scale;
        v.push_back({x, y, 0});
        n.push_back({0, 0, -1});
        uv.push_back({0, 0});
      }
      // Splits each quad into two triangles; base makes the indices count from this quad's first
      // vertex.
      t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  mesh_->Clear();
  mesh_->SetVertices(std::move(v));
  mesh_->SetNormals(std::move(n));
  mesh_->SetUv(std::move(uv));
  mesh_->SetTriangles(std::move(t));
  // Text without visible glyphs gives null, so the renderer is skipped.
  return mesh_->VertexCount() ? mesh_.get() : nullptr;
}

}  // namespace engine
