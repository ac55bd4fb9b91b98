#pragma once
// Triangles with per-vertex positions, normals, texture coordinates and optional colours. Front faces
// wind clockwise seen from outside (left-handed space); built-in shapes are one unit across.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class PrimitiveType { Sphere, Cylinder, Cube, Plane, Quad };

class Mesh final : public Asset {
 public:
  using Asset::Asset;
  // A copy with its own data (named "<name> Instance").
  std::shared_ptr<Mesh> Clone() const;

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector3>& Normals() const { return normals_; }
  const std::vector<Vector2>& Uv() const { return uv_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Triangles() const { return triangles_; }
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUv(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  // Indices past the vertex list are refused (logged) and leave the triangles unchanged.
  void SetTriangles(std::vector<uint32_t> t);
  void Clear();
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  // Changes whenever the data changes, so backends know to upload again.
  uint64_t Version() const { return version_; }

  // Shared built-in shapes: Cube 1x1x1, Plane 10x10 facing up, Quad 1x1 facing -z (towards a
  // camera looking down +z), Sphere of diameter 1, Cylinder of diameter 1 and height 2.
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
  // Wavefront OBJ (v, vt, vn, f with polygons fanned; o/g/usemtl ignored). Converted from the
  // format's right-handed space by mirroring x. Bad lines are logged and skipped.
  static std::shared_ptr<Mesh> ParseObj(const std::string& text, const std::string& name);
  static std::shared_ptr<Mesh> LoadObj(const std::filesystem::path& file);

 private:
  void Touch() { ++version_; }
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace engine
