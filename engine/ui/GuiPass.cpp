/*
 * Collects GUI meshes into one shared draw list that grows until Clear empties it.
 */
#include "engine/ui/GuiPass.h"

#include "engine/render/Renderer.h"

namespace engine {
namespace {
UiDrawList& List() {
  static UiDrawList list;
  return list;
}
}  // namespace

// Indices are rebased onto the shared vertex array: with 8 vertices already stored, a mesh's index
// 2 becomes 10.
void GuiPass::AddMesh(const UiMesh& mesh, const Texture* texture) {
  if (mesh.Empty()) return;
  UiDrawList& l = List();
  auto base = static_cast<uint32_t>(l.vertices.size());
  auto first = static_cast<uint32_t>(l.indices.size());
  for (const UiVertex& v : mesh.Vertices()) l.vertices.push_back({{v.position.x, v.position.y}, v.color, v.uv});
  for (uint32_t i : mesh.Indices()) l.indices.push_back(base + i);
  auto count = static_cast<uint32_t>(mesh.IndexCount());
  // Only the last command may absorb the new indices; joining an earlier one would change the
  // drawing order.
  if (!l.commands.empty() && l.commands.back().texture == texture) {
    l.commands.back().indexCount += count;
    return;
  }
  UiDrawCommand cmd;
  cmd.texture = texture;
  cmd.firstIndex = first;
  cmd.indexCount = count;
  l.commands.push_back(cmd);
}

Rect GuiPass::GuiToScreen(const Rect& gui) {
  float h = static_cast<float>(Renderer::ScreenHeight());
  // On a screen 1080 high, a box at y 10 with height 20 gets y 1050, its bottom edge.
  return {gui.x, h - gui.y - gui.height, gui.width, gui.height};
}

const UiDrawList& GuiPass::DrawList() {
  return List();
}

void GuiPass::Clear() {
  List().Clear();
}

}  // namespace engine
