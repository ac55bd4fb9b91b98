#pragma once
// The geometry a graphic draws: vertices in the element's local space (canvas units, origin at the
// element's pivot, y up) with an 8-bit colour and a texture coordinate, and triangles over them.
// A quad is four vertices in the order bottom-left, top-left, top-right, bottom-right with the
// triangles (0, 1, 2) and (2, 3, 0); text and mesh modifiers rely on that order.
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UiVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv;
};

class Texture;

// A range of a mesh's indices drawn with its own texture (a label whose glyphs sit on several
// atlas pages).
struct UiSubMesh {
  const Texture* texture = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class UiMesh {
 public:
  // Keeps the storage, so a mesh rebuilt every frame allocates nothing once it has grown.
  void Clear();
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }
  bool Empty() const { return indices_.empty(); }

  void AddVertex(const UiVertex& v) { vertices_.push_back(v); }
  void AddVertex(Vector3 position, Color32 color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Four vertices (bottom-left, top-left, top-right, bottom-right) and two triangles.
  void AddQuad(Vector2 min, Vector2 max, Color32 color, Vector2 uvMin, Vector2 uvMax);
  void AddQuad(const UiVertex (&corners)[4]);

  // Without sub-meshes the whole mesh draws with the graphic's MainTexture().
  void AddSubMesh(const Texture* texture, uint32_t firstIndex, uint32_t indexCount);
  const std::vector<UiSubMesh>& SubMeshes() const { return subMeshes_; }

  std::vector<UiVertex>& Vertices() { return vertices_; }
  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

  friend bool operator==(const UiMesh& a, const UiMesh& b);

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiSubMesh> subMeshes_;
};

}  // namespace engine
