// The crown's icon pictures and model: the committed files are exactly what crownpics writes, they
// load as the game loads them, the fill meets the outline without a seam, and every face of the
// model looks the way its normals do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../support/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tools/crownpics/CrownMesh.h"
#include "tools/crownpics/CrownPainter.h"

namespace crownpics {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LINEGAME_SOURCE_ROOT;

std::string Path(const char* folder, const char* name, const char* extension) {
  return std::string(folder) + "/" + name + extension;
}

const std::string kFiles[] = {Path(CrownPainter::Folder, CrownPainter::OutlineName, ".png"),
                              Path(CrownPainter::Folder, CrownPainter::FilledName, ".png"),
                              Path(CrownMesh::Folder, CrownMesh::Name, ".obj")};

TEST(CommittedCrownFiles, AreWrittenAgainByteForByte) {
  const fs::path dir = fs::path(::testing::TempDir()) / "crownpics";
  fs::remove_all(dir);
  std::string error;
  ASSERT_TRUE(CrownPainter::Write(CrownPainter::Paint(), dir, error)) << error;
  ASSERT_TRUE(CrownMesh::Write(CrownMesh::Obj(), dir, error)) << error;
  for (const std::string& file : kFiles) {
    const std::string fresh = test_support::FileBytes(dir / file);
    EXPECT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == test_support::FileBytes(kRoot / "assets" / file))
        << "assets/" << file << " is not what crownpics writes; write it again:\n  crownpics assets";
  }
  fs::remove_all(dir);
}

TEST(CommittedCrownFiles, LoadAsTheGameLoadsSpritesAndMeshes) {
  engine::Renderer::Install(engine::RenderBackend::CreateNull());
  for (const char* name : {CrownPainter::OutlineName, CrownPainter::FilledName}) {
    engine::LogCapture cap;
    const auto sprite = engine::Resources::Load<engine::Sprite>(std::string(CrownPainter::Folder) + "/" + name);
    ASSERT_TRUE(sprite) << name;
    EXPECT_EQ(cap.Lines().size(), 0u) << name;
    EXPECT_EQ(sprite->GetRect().width, CrownPainter::Size) << name;
    EXPECT_EQ(sprite->GetRect().height, CrownPainter::Size) << name;
  }
  engine::LogCapture cap;
  const auto mesh = engine::Resources::Load<engine::Mesh>(std::string(CrownMesh::Folder) + "/" + CrownMesh::Name);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(cap.Lines().size(), 0u);
  const size_t triangles = mesh->Triangles().size() / 3;
  EXPECT_GT(triangles, 100u);
  EXPECT_LE(triangles, 500u);
  ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
  // About a unit across, round its own middle, so that it sits where the crown stands.
  const engine::Bounds& b = mesh->GetBounds();
  EXPECT_NEAR(b.center.x, 0, 0.05);
  EXPECT_NEAR(b.center.z, 0, 0.05);
  EXPECT_NEAR(b.center.y, 0, 0.15);
  const engine::Vector3 size = b.Size();
  for (float extent : {size.x, size.y, size.z}) {
    EXPECT_GT(extent, 0.6f);
    EXPECT_LT(extent, 1.2f);
  }
  engine::Renderer::Uninstall();
}

// How many of a mesh's faces wind the other way from their corners' normals.
int FacesAgainstTheirNormals(const engine::Mesh& mesh, bool flipped) {
  const auto& v = mesh.Vertices();
  const auto& n = mesh.Normals();
  const auto& t = mesh.Triangles();
  int against = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const engine::Vector3 face = engine::Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const float along = engine::Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]);
    if (flipped ? along >= 0 : along <= 0) ++against;
  }
  return against;
}

// After the loader's turn into the engine's handedness every face winds as the engine's own cube
// does for the way its normals point: no face shows its back to the camera where it should be lit.
TEST(CrownModel, EveryFaceFrontsWhereItsNormalsPoint) {
  const auto cube = engine::Mesh::Primitive(engine::PrimitiveType::Cube);
  ASSERT_TRUE(cube);
  const bool flipped = FacesAgainstTheirNormals(*cube, false) > 0;
  ASSERT_EQ(FacesAgainstTheirNormals(*cube, flipped), 0);
  const auto mesh = engine::Mesh::ParseObj(CrownMesh::Obj(), "Crown");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(FacesAgainstTheirNormals(*mesh, flipped), 0);
  // The outside of the band faces away from the crown's axis.
  const auto& v = mesh->Vertices();
  const auto& n = mesh->Normals();
  size_t outward = 0;
  for (size_t i = 0; i < v.size(); ++i)
    if (engine::Vector3::Dot(engine::Vector3(v[i].x, 0, v[i].z), engine::Vector3(n[i].x, 0, n[i].z)) > 0) ++outward;
  EXPECT_GT(outward, v.size() / 3);
}

// White everywhere, so the sprite's colour alone tints it; the fill stays inside the outline and
// meets it without a transparent seam; the picture's edge is clear.
TEST(CrownIcon, FillMeetsTheOutlineWithoutASeam) {
  const CrownPainter::Pictures p = CrownPainter::Paint();
  const Picture& o = p.outline;
  const Picture& f = p.filled;
  ASSERT_EQ(o.width, CrownPainter::Size);
  ASSERT_EQ(f.width, CrownPainter::Size);
  for (const Picture* pic : {&o, &f})
    for (size_t i = 0; i < pic->rgba.size(); i += 4)
      ASSERT_TRUE(pic->rgba[i] == 255 && pic->rgba[i + 1] == 255 && pic->rgba[i + 2] == 255) << i / 4;
  const int s = CrownPainter::Size;
  int filledPixels = 0, seams = 0, outside = 0, edge = 0;
  for (int y = 0; y < s; ++y) {
    int first = s, last = -1;
    for (int x = 0; x < s; ++x)
      if (o.AlphaAt(x, y) > 0) first = std::min(first, x), last = std::max(last, x);
    for (int x = 0; x < s; ++x) {
      if (x == 0 || y == 0 || x == s - 1 || y == s - 1) edge += o.AlphaAt(x, y) > 0 || f.AlphaAt(x, y) > 0;
      if (f.AlphaAt(x, y) == 0) continue;
      ++filledPixels;
      if (x < first || x > last) ++outside;
      if (f.AlphaAt(x, y) < 255) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (f.AlphaAt(nx, ny) == 0 && o.AlphaAt(nx, ny) < 255) ++seams;
      }
    }
  }
  EXPECT_GT(filledPixels, s * s / 8);
  EXPECT_EQ(seams, 0);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(edge, 0);
  // Inside the body the fill is solid and the outline clear; off the crown both are clear.
  EXPECT_EQ(f.AlphaAt(s / 2, s * 140 / 256), 255);
  EXPECT_EQ(o.AlphaAt(s / 2, s * 140 / 256), 0);
  EXPECT_EQ(f.AlphaAt(s / 2, 2), 0);
  EXPECT_EQ(o.AlphaAt(s / 2, 2), 0);
}

}  // namespace
}  // namespace crownpics
