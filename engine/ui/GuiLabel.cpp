/*
 * Lays a string out in a GUI rectangle and queues its glyph quads with GuiPass, one AddMesh call
 * for each mesh the generator returns. The generator, the layout result and the scratch mesh are
 * function statics that keep their storage between calls, so two calls to Draw must never overlap.
 */
#include "engine/ui/GuiLabel.h"

#include <cmath>

#include "GlyphAtlasTexture.h"
#include "engine/core/Log.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/GuiPass.h"

namespace {
const engine::Logger kLog("UI");
}  // namespace

namespace engine {

void GuiLabel::Draw(const Rect& guiRect, std::string_view text, const GuiStyle& style) {
  if (!style.font) {
    static bool logged = false;
    if (!logged) kLog.Warning("A GUI label without a font draws nothing");
    logged = true;
    return;
  }
  static TextGenerator generator;
  static TextInfo info;
  static UiMesh mesh;
  generator.Populate(text, style.Settings({guiRect.width, guiRect.height}), info);
  const Rect screen = GuiPass::GuiToScreen(guiRect);
  // The layout's origin is the box's top-left corner, y up.
  // Whole pixels keep the glyphs sharp.
  const Vector3 origin(std::round(screen.x), std::round(screen.y + screen.height), 0);
  for (int m = 0; m < info.meshCount; ++m) {
    const TextMeshInfo& tm = info.meshes[static_cast<std::size_t>(m)];
    mesh.Clear();
    for (std::size_t v = 0; v < tm.vertices.size(); ++v)
      mesh.AddVertex(tm.vertices[v] + origin, tm.colors[v], tm.uvs[v]);
    // Four vertices make a quad, split along the diagonal from corner 0 to corner 2: quad 1 gives
    // triangles 4, 5, 6 and 6, 7, 4.
    for (uint32_t q = 0; q < static_cast<uint32_t>(tm.QuadCount()); ++q) {
      mesh.AddTriangle(q * 4, q * 4 + 1, q * 4 + 2);
      mesh.AddTriangle(q * 4 + 2, q * 4 + 3, q * 4);
    }
    // AddMesh copies the vertices out, so the next round may clear and refill the same mesh.
    GuiPass::AddMesh(mesh, tm.page ? GlyphAtlasTexture::For(*tm.page) : nullptr);
  }
}

}  // namespace engine
