/*
 * Stores mesh data and produces meshes from code or from OBJ text. Built-in shapes are gathered in
 * a Builder, which fixes the winding, and are cached one per type by Primitive; LoadObj reads a
 * file and passes its text to ParseObj. Both routes end in the public setters, where vertices must
 * be set before triangles because indices are checked against the current vertex list. Setters
 * that accept their data raise the version.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
const Logger kLog("Mesh");

// Builds shapes with clockwise front faces whatever order the generator produced.
struct Builder {
  // Parallel arrays: Add appends one entry to each, so an index in t picks position, normal and uv
  // together.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;

  uint32_t Add(Vector3 p, Vector3 normal, Vector2 st) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(st);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // The corners' normals, summed, show which way is out; if the cross product points the other
  // way, two corners are swapped. With (0,0,0), (1,0,0), (0,1,0) and normals (0,0,-1), the cross
  // product is (0,0,1) and the dot product -3, so b and c change places.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    Vector3 outward = n[a] + n[b] + n[c];
    if (Vector3::Dot(Vector3::Cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // Corners must run around the edge in either direction, since the split is along a-c.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // Moves the arrays out, so a Builder is good for one mesh.
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUv(std::move(uv));
    m->SetTriangles(std::move(t));
    return m;
  }
};

// Adds a unit square half a unit from the origin along normal. Seen from outside, callers pass u
// pointing right and w pointing up, which keeps the texture upright and unmirrored.
void Face(Builder& b, Vector3 normal, Vector3 u, Vector3 w) {
  Vector3 c = normal * 0.5f;
  uint32_t i0 = b.Add(c - u * 0.5f - w * 0.5f, normal, {0, 0});
  uint32_t i1 = b.Add(c + u * 0.5f - w * 0.5f, normal, {1, 0});
  uint32_t i2 = b.Add(c + u * 0.5f + w * 0.5f, normal, {1, 1});
  uint32_t i3 = b.Add(c - u * 0.5f + w * 0.5f, normal, {0, 1});
  b.Quad(i0, i1, i2, i3);
}

// Faces do not share vertices, giving 24 in all, because each corner needs a different normal per
// face to keep the edges hard.
std::shared_ptr<Mesh> MakeCube() {
  Builder b;
  Face(b, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  Face(b, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0});
  Face(b, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  Face(b, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0});
  Face(b, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
  Face(b, {0, -1, 0}, {1, 0, 0}, {0, 0, -1});
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> MakeQuad() {
  Builder b;
  Face(b, {0, 0, -1}, {1, 0, 0}, {0, 1, 0});
  // Face put the square at z = -0.5; this moves it onto the origin while its normal still points
  // to -z.
  for (auto& p : b.v) p.z = 0;
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> MakePlane() {
  Builder b;
  const int cells = 10;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x)
      b.Add({x - cells * 0.5f, 0, z - cells * 0.5f}, {0, 1, 0}, {float(x) / cells, float(z) / cells});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // Rows are cells + 1 = 11 vertices long. For x = 2, z = 1, i is 13 and the quad is 13, 14,
      // 25, 24.
      uint32_t i = z * (cells + 1) + x;
      b.Quad(i, i + 1, i + cells + 2, i + cells + 1);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MakeSphere() {
  Builder b;
  const int rings = 16, segments = 24;
  for (int r = 0; r <= rings; ++r) {
    float phi = Mathf::PI * r / rings;
    // The last column repeats the first position with u = 1, so the final strip runs from 23/24 to
    // 1 instead of back to 0.
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * Mathf::PI * s / segments;
      Vector3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
      b.Add(n * 0.5f, n, {float(s) / segments, float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t i = r * (segments + 1) + s;
      uint32_t j = i + segments + 1;
      // Ring 0 is the bottom pole and the last ring the top one. There a whole ring shares one
      // point, so one triangle of each cell would have no area and is left out.
      if (r > 0) b.Tri(i, i + 1, j + 1);
      if (r < rings - 1) b.Tri(i, j + 1, j);
    }
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MakeCylinder() {
  Builder b;
  const int segments = 24;
  for (int s = 0; s <= segments; ++s) {
    float theta = 2 * Mathf::PI * s / segments;
    Vector3 n(std::cos(theta), 0, std::sin(theta));
    b.Add(n * 0.5f + Vector3(0, -1, 0), n, {float(s) / segments, 0});
    b.Add(n * 0.5f + Vector3(0, 1, 0), n, {float(s) / segments, 1});
  }
  // Side vertices alternate bottom and top, so 2s and 2s + 1 are one vertical edge and the next
  // two are its neighbour.
  for (int s = 0; s < segments; ++s) b.Quad(2 * s, 2 * s + 1, 2 * s + 3, 2 * s + 2);
  // The caps get their own rim vertices because their normals point along y, not outwards from the
  // side. Both use the same corner order and rely on Tri to turn the one that needs it.
  for (float y : {-1.0f, 1.0f}) {
    Vector3 n(0, y, 0);
    uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float theta = 2 * Mathf::PI * s / segments;
      b.Add({0.5f * std::cos(theta), y, 0.5f * std::sin(theta)}, n,
            {0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)});
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, centre + 1 + s, centre + 2 + s);
  }
  return b.Finish("Cylinder");
}

}  // namespace

// The version is not copied; the new mesh starts from its own initial value.
std::shared_ptr<Mesh> Mesh::Clone() const {
  auto m = std::make_shared<Mesh>(Name() + " Instance");
  m->vertices_ = vertices_;
  m->normals_ = normals_;
  m->uv_ = uv_;
  m->colors_ = colors_;
  m->triangles_ = triangles_;
  m->bounds_ = bounds_;
  return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Touch();
}
void Mesh::SetUv(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Touch();
}
// Everything is checked before the move, so a refused list changes neither triangles nor version.
// An empty list is accepted.
void Mesh::SetTriangles(std::vector<uint32_t> t) {
  if (t.size() % 3 != 0) {
    kLog.ErrorF("{}: {} indices is not a whole number of triangles", Name(), t.size());
    return;
  }
  for (uint32_t i : t)
    if (i >= vertices_.size()) {
      kLog.ErrorF("{}: triangle index {} is past the {} vertices", Name(), i, vertices_.size());
      return;
    }
  triangles_ = std::move(t);
  Touch();
}
// The version goes up rather than back to its start, so emptying the mesh also counts as a change.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  // Written as i + 2 < size because size - 2 would wrap around for an empty list.
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Left unnormalized on purpose of weighting: its length is twice the triangle's area, so
    // larger triangles pull a shared vertex's normal further.
    Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (auto& x : n) x = x.Normalized();
  normals_ = std::move(n);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
  // away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (auto& p : vertices_) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  bounds_.SetMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::map<PrimitiveType, std::shared_ptr<Mesh>> cache;
  // A reference to the cache slot, null on the first request, so the assignments below fill the
  // cache itself.
  auto& m = cache[type];
  if (!m) {
    switch (type) {
      case PrimitiveType::Cube:
        m = MakeCube();
        break;
      case PrimitiveType::Quad:
        m = MakeQuad();
        break;
      case PrimitiveType::Plane:
        m = MakePlane();
        break;
      case PrimitiveType::Sphere:
        m = MakeSphere();
        break;
      case PrimitiveType::Cylinder:
        m = MakeCylinder();
        break;
    }
  }
  return m;
}

// OBJ indexes positions, uvs and normals separately, while a mesh has one index per vertex. Each
// distinct triple therefore becomes one output vertex, and corners remembers its index for reuse.
// Polygons are fanned from their first corner: 0 1 2 3 gives 0 2 1 and 0 3 2.
std::shared_ptr<Mesh> Mesh::ParseObj(const std::string& text, const std::string& name) {
  std::vector<Vector3> pos, nrm;
  std::vector<Vector2> tex;
  std::map<std::array<int, 3>, uint32_t> corners;
  std::vector<Vector3> outV, outN;
  std::vector<Vector2> outUv;
  std::vector<uint32_t> tris;
  bool anyNormal = false;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // File indices count from 1, and negative ones count back from the latest entry. With 8
  // positions, 3 gives 2 and -1 gives 7.
  auto resolve = [](int i, size_t count) { return i < 0 ? static_cast<int>(count) + i : i - 1; };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    std::string tag;
    if (!(ls >> tag) || tag[0] == '#') continue;
    if (tag == "v" || tag == "vn") {
      Vector3 p;
      if (!(ls >> p.x >> p.y >> p.z)) {
        kLog.ErrorF("{}: line {}: bad {} line", name, lineNo, tag);
        continue;
      }
      p.x = -p.x;  // right-handed file, left-handed engine
      (tag == "v" ? pos : nrm).push_back(p);
    } else if (tag == "vt") {
      Vector2 t;
      if (!(ls >> t.x >> t.y)) {
        kLog.ErrorF("{}: line {}: bad vt line", name, lineNo);
        continue;
      }
      tex.push_back(t);
    } else if (tag == "f") {
      std::vector<uint32_t> poly;
      std::vector<std::array<int, 3>> keys;
      std::string corner;
      bool ok = true;
      while (ls >> corner) {
        std::array<int, 3> idx{0, 0, 0};
        std::istringstream cs(corner);
        std::string part;
        for (int k = 0; k < 3 && std::getline(cs, part, '/'); ++k) {
          // An empty part stays 0, which no valid index uses, so 0 stands for absent: "3//5" gives
          // 3, 0, 5.
          if (part.empty()) continue;
          try {
            idx[k] = std::stoi(part);
          } catch (...) {
            ok = false;
          }
        }
        int vi = resolve(idx[0], pos.size());
        int ti = idx[1] ? resolve(idx[1], tex.size()) : -1;
        int ni = idx[2] ? resolve(idx[2], nrm.size()) : -1;
        // For uv and normal, -1 can mean absent or a negative index reaching too far back; the idx
        // tests tell them apart. Only entries read before this line can be referred to.
        if (!ok || idx[0] == 0 || vi < 0 || vi >= int(pos.size()) || ti >= int(tex.size()) || ni >= int(nrm.size()) ||
            (idx[1] && ti < 0) || (idx[2] && ni < 0)) {
          ok = false;
          break;
        }
        keys.push_back({vi, ti, ni});
      }
      // Corners are collected before any vertex is emitted, so a rejected face leaves nothing
      // behind in the output.
      if (!ok || keys.size() < 3) {
        kLog.ErrorF("{}: line {}: bad face", name, lineNo);
        continue;
      }
      for (const auto& key : keys) {
        auto [it, fresh] = corners.try_emplace(key, static_cast<uint32_t>(outV.size()));
        if (fresh) {
          outV.push_back(pos[key[0]]);
          // Absent uvs and normals still get a filler entry, which keeps the three output arrays
          // the same length.
          outUv.push_back(key[1] >= 0 ? tex[key[1]] : Vector2());
          outN.push_back(key[2] >= 0 ? nrm[key[2]] : Vector3());
          anyNormal |= key[2] >= 0;
        }
        poly.push_back(it->second);
      }
      // Mirroring flips the winding; reversing each face keeps the front faces clockwise.
      for (size_t k = 1; k + 1 < poly.size(); ++k) tris.insert(tris.end(), {poly[0], poly[k + 1], poly[k]});
    }
  }
  if (tris.empty()) {
    kLog.ErrorF("{}: no faces", name);
    return nullptr;
  }
  auto m = std::make_shared<Mesh>(name);
  m->SetVertices(std::move(outV));
  m->SetUv(std::move(outUv));
  m->SetTriangles(std::move(tris));
  // One normal in the file is enough to use the file's normals; computing them needs the vertices
  // and triangles already set.
  if (anyNormal)
    m->SetNormals(std::move(outN));
  else
    m->RecalculateNormals();
  return m;
}

std::shared_ptr<Mesh> Mesh::LoadObj(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    kLog.ErrorF("cannot open {}", file.string());
    return nullptr;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseObj(ss.str(), file.stem().string());
}

}  // namespace engine
