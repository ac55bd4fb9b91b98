/*
 * Builds an indexed triangle mesh by appending to its vertex, index and sub-mesh arrays, and
 * compares two meshes array by array. Neither AddTriangle nor AddSubMesh checks its indices
 * against what the mesh holds, so the caller must pass valid ones.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
  vertices_.clear();
  indices_.clear();
  subMeshes_.clear();
}

void UiMesh::AddSubMesh(const Texture* texture, uint32_t firstIndex, uint32_t indexCount) {
  subMeshes_.push_back({texture, firstIndex, indexCount});
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void UiMesh::AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax) {
  const UiVertex corners[4] = {{{min.x, min.y, 0}, color, {uvMin.x, uvMin.y}},
                               {{min.x, max.y, 0}, color, {uvMin.x, uvMax.y}},
                               {{max.x, max.y, 0}, color, {uvMax.x, uvMax.y}},
                               {{max.x, min.y, 0}, color, {uvMax.x, uvMin.y}}};
  AddQuad(corners);
}

void UiMesh::AddQuad(const UiVertex (&corners)[4]) {
  // Indices count from the start of the mesh: a quad added after four vertices gets the triangles
  // (4, 5, 6) and (6, 7, 4).
  auto first = static_cast<uint32_t>(vertices_.size());
  for (const UiVertex& v : corners) vertices_.push_back(v);
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

bool operator==(const UiMesh& a, const UiMesh& b) {
  // Equal sizes are established first, so the loops below can index both meshes with one counter.
  if (a.indices_ != b.indices_ || a.vertices_.size() != b.vertices_.size()) return false;
  if (a.subMeshes_.size() != b.subMeshes_.size()) return false;
  for (size_t i = 0; i < a.subMeshes_.size(); ++i) {
    const UiSubMesh &x = a.subMeshes_[i], &y = b.subMeshes_[i];
    // Textures are compared by address, not by content.
    if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount) return false;
  }
  for (size_t i = 0; i < a.vertices_.size(); ++i) {
    const UiVertex &x = a.vertices_[i], &y = b.vertices_[i];
    if (!(x.position == y.position) || x.color != y.color || !(x.uv == y.uv)) return false;
  }
  return true;
}

}  // namespace engine
