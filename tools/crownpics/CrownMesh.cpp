#include "tools/crownpics/CrownMesh.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>

namespace crownpics {
namespace {

struct V {
  double x, y, z;
};
V operator+(V a, V b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V operator-(V a, V b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V operator*(V a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
double Dot(V a, V b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
V Cross(V a, V b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V Unit(V a) {
  const double l = std::sqrt(Dot(a, a));
  return l > 0 ? a * (1 / l) : a;
}

// Collects corners and faces; equal positions and normals share one line.
class ObjText {
 public:
  // A triangle whose front (counter-clockwise, right-handed as OBJ files are) looks along `facing`.
  void Triangle(V a, V na, V b, V nb, V c, V nc, V facing) {
    if (Dot(Cross(b - a, c - a), facing) < 0) {
      std::swap(b, c);
      std::swap(nb, nc);
    }
    // Corners are numbered as first met, so the order of these calls is the file's numbering (the
    // committed mesh meets the last corner first).
    const std::string third = Corner(c, nc);
    const std::string second = Corner(b, nb);
    const std::string first = Corner(a, na);
    faces_ += "f " + first + " " + second + " " + third + "\n";
  }
  void Flat(V a, V b, V c, V facing) {
    V n = Unit(Cross(b - a, c - a));
    if (Dot(n, facing) < 0) n = n * -1;
    Triangle(a, n, b, n, c, n, facing);
  }
  // Two triangles over a quad a b c d (in order round its edge).
  void Quad(V a, V na, V b, V nb, V c, V nc, V d, V nd, V facing) {
    Triangle(a, na, b, nb, c, nc, facing);
    Triangle(a, na, c, nc, d, nd, facing);
  }
  void FlatQuad(V a, V b, V c, V d, V facing) {
    Flat(a, b, c, facing);
    Flat(a, c, d, facing);
  }
  std::string Text(const std::string& header) const { return header + positions_ + normals_ + faces_; }

 private:
  static std::string Numbers(V v) {
    char buf[96];
    // No "-0.0000": the same shape always reads the same.
    auto clean = [](double d) { return std::fabs(d) < 0.00005 ? 0.0 : d; };
    std::snprintf(buf, sizeof buf, "%.4f %.4f %.4f", clean(v.x), clean(v.y), clean(v.z));
    return buf;
  }
  static int Index(std::map<std::string, int>& seen, std::string& lines, const char* tag, const std::string& key) {
    auto [it, fresh] = seen.try_emplace(key, static_cast<int>(seen.size()) + 1);
    if (fresh) lines += std::string(tag) + " " + key + "\n";
    return it->second;
  }
  std::string Corner(V p, V n) {
    return std::to_string(Index(positionIndex_, positions_, "v", Numbers(p))) + "//" +
           std::to_string(Index(normalIndex_, normals_, "vn", Numbers(Unit(n))));
  }

  std::map<std::string, int> positionIndex_, normalIndex_;
  std::string positions_, normals_, faces_;
};

constexpr double kPi = 3.14159265358979323846;
constexpr int kStepsPerPoint = 8;  // round the band between two points
constexpr int kSteps = CrownMesh::Points * kStepsPerPoint;
constexpr double kBottom = -0.32;
constexpr double kValley = 0.04;  // the top edge between two points
constexpr double kPeak = 0.36;
constexpr double kBottomRadius = 0.40;  // outside, at the bottom
constexpr double kPeakRadius = 0.48;    // outside, at the points' height
constexpr double kThickness = 0.06;

double OuterRadius(double y) {
  return kBottomRadius + (kPeakRadius - kBottomRadius) * (y - kBottom) / (kPeak - kBottom);
}

// The top edge at step i: sharp at the points, rounded in the valleys.
double TopAt(int i) {
  const int k = i % kStepsPerPoint;
  const double d = std::min(k, kStepsPerPoint - k) / (kStepsPerPoint / 2.0);
  return kPeak - (kPeak - kValley) * (1 - (1 - d) * (1 - d));
}

V Around(int i) {
  const double a = kPi / 2 + 2 * kPi * i / kSteps;
  return {std::cos(a), 0, std::sin(a)};
}

V At(V dir, double radius, double y) {
  return {dir.x * radius, y, dir.z * radius};
}

void Gem(ObjText& obj, V centre, V radial) {
  const V side = Unit(Cross({0, 1, 0}, radial));
  const V top = centre + V{0, 0.08, 0}, bottom = centre - V{0, 0.07, 0};
  const V ring[4] = {centre + radial * 0.05, centre + side * 0.05, centre - radial * 0.05, centre - side * 0.05};
  for (int k = 0; k < 4; ++k) {
    const V a = ring[k], b = ring[(k + 1) % 4];
    obj.Flat(top, a, b, (a + b) * 0.5 - centre + V{0, 0.05, 0});
    obj.Flat(bottom, a, b, (a + b) * 0.5 - centre - V{0, 0.05, 0});
  }
}

}  // namespace

std::string CrownMesh::Obj() {
  ObjText obj;
  // The band's sides lean out as they rise: their normals tip down by the same slope.
  const double slope = (kPeakRadius - kBottomRadius) / (kPeak - kBottom);
  auto outerNormal = [&](V dir) { return V{dir.x, -slope, dir.z}; };
  auto innerNormal = [&](V dir) { return V{-dir.x, slope, -dir.z}; };
  for (int i = 0; i < kSteps; ++i) {
    const int j = (i + 1) % kSteps;
    const V di = Around(i), dj = Around(j);
    const V facing = Unit(di + dj);
    const double ti = TopAt(i), tj = TopAt(j);
    const V ob[2] = {At(di, kBottomRadius, kBottom), At(dj, kBottomRadius, kBottom)};
    const V ot[2] = {At(di, OuterRadius(ti), ti), At(dj, OuterRadius(tj), tj)};
    const V ib[2] = {At(di, kBottomRadius - kThickness, kBottom), At(dj, kBottomRadius - kThickness, kBottom)};
    const V it[2] = {At(di, OuterRadius(ti) - kThickness, ti), At(dj, OuterRadius(tj) - kThickness, tj)};
    obj.Quad(ob[0], outerNormal(di), ob[1], outerNormal(dj), ot[1], outerNormal(dj), ot[0], outerNormal(di), facing);
    obj.Quad(ib[0], innerNormal(di), ib[1], innerNormal(dj), it[1], innerNormal(dj), it[0], innerNormal(di),
             facing * -1);
    obj.FlatQuad(ot[0], ot[1], it[1], it[0], {0, 1, 0});
    obj.FlatQuad(ob[0], ob[1], ib[1], ib[0], {0, -1, 0});
  }
  // A low cap closes the band, so that looking in from above shows gold rather than the track.
  const V capTop{0, kBottom + 0.2, 0};
  for (int i = 0; i < kSteps; ++i) {
    const V a = At(Around(i), kBottomRadius - kThickness, kBottom + 0.02);
    const V b = At(Around((i + 1) % kSteps), kBottomRadius - kThickness, kBottom + 0.02);
    obj.Flat(capTop, a, b, {0, 1, 0});
  }
  for (int p = 0; p < Points; ++p) {
    const V dir = Around(p * kStepsPerPoint);
    Gem(obj, At(dir, OuterRadius(kPeak) - kThickness / 2, kPeak + 0.07), dir);
  }
  return obj.Text("# The crown of the levels, written by crownpics.\n");
}

bool CrownMesh::Write(const std::string& obj, const std::filesystem::path& assets, std::string& error) {
  const std::filesystem::path dir = assets / Folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / (std::string(Name) + ".obj");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << obj;
  if (!out) {
    error = file.string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace crownpics
