// Render assets from files and data: materials, meshes, pictures, quality levels.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class RenderAssetsTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files. The old resource root is remembered before it is replaced, as it is static
  // state.
  void SetUp() override {
    Renderer::Install(RenderBackend::CreateNull());  // registers the asset types
    dir_ = fs::path(::testing::TempDir()) / ("render_assets_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "Materials");
    fs::create_directories(dir_ / "Textures");
    oldRoot_ = Resources::Root();
    Resources::SetRoot(dir_);
  }
  void TearDown() override {
    // The root is put back before the folder is deleted, so Resources is not left pointing at a
    // folder that is gone.
    Resources::SetRoot(oldRoot_);
    Renderer::Uninstall();
    fs::remove_all(dir_);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // load follows. The subfolder must exist already; SetUp makes Materials and Textures only.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel, std::ios::binary) << text; }
  fs::path dir_, oldRoot_;
};

TEST_F(RenderAssetsTest, MaterialDocumentsLoadByTypeName) {
  Write("Materials/Glow.mat.json", R"({"shader": "Standard", "color": [1, 0.5, 0.25],
      "emissionColor": [0, 2, 0, 1], "keywords": ["_EMISSION"], "floats": {"_Glossiness": 0.8},
      "transparent": true})");
  // LoadByTypeName returns a pointer to a base type. The cast gives null if the asset is of
  // another type, which the next line catches.
  auto m = std::dynamic_pointer_cast<Material>(Resources::LoadByTypeName("Materials/Glow", "Material"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Name(), "Glow");
  EXPECT_EQ(m->MainColor(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0, 2, 0, 1));
  EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
  m->DisableKeyword("_EMISSION");
  EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
  EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.8f);
  EXPECT_TRUE(m->IsTransparent());
  // The document gives no renderQueue; "transparent": true alone selects the transparent queue.
  EXPECT_EQ(m->RenderQueue(), Material::TransparentQueue);
  EXPECT_EQ(Resources::Load<Material>("Materials/Glow"), m);  // cached and shared
}

TEST_F(RenderAssetsTest, BadMaterialDocumentsAreRefusedWithTheirName) {
  // 1e39 and 3.5e38 are valid doubles but pass the largest float, about 3.4e38, so they are
  // refused at their field. For a bad entry in "floats" the message names the entry as well as the
  // field.
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"[1, 2]", "[Material] Bad: not a JSON object"},
      {R"({"color": [1, 2]})", "[Material] Bad: bad value for \"color\""},
      {R"({"color": "red"})", "[Material] Bad: bad value for \"color\""},
      {R"({"keywords": [3]})", "[Material] Bad: bad value for \"keywords\""},
      {R"({"renderQueue": 1.5})", "[Material] Bad: bad value for \"renderQueue\""},
      {R"({"color": [1, 1e39, 1]})", "[Material] Bad: bad value for \"color\""},
      {R"({"emissionColor": [1, 1, 1, -1e300]})", "[Material] Bad: bad value for \"emissionColor\""},
      {R"({"colors": {"_Tint": [1e39, 0, 0]}})", "[Material] Bad: bad value for \"colors\""},
      {R"({"floats": {"_Glossiness": 0.5, "_Metallic": 3.5e38}})",
       "[Material] Bad: bad value for \"floats\".\"_Metallic\""},
  };
  // Nesting past the readers' bound and numbers no double holds are refused like any bad text.
  const std::string deep = R"({"keywords": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::string deepLine = "[Material] Bad: not a JSON object";
  // 1e400 is beyond even a double, whose limit is about 1.8e308. The text therefore fails while it
  // is parsed and gets the general message, unlike 1e39 above, which is parsed and then refused
  // with its field named.
  for (const std::string& text : {deep, std::string(R"({"renderQueue": 1e400})")}) {
    LogCapture cap;
    EXPECT_FALSE(Material::ParseJson(text, "Bad"));
    EXPECT_TRUE(cap.Contains(deepLine));
  }
  for (const Case& c : cases) {
    LogCapture cap;
    EXPECT_FALSE(Material::ParseJson(c.text, "Bad")) << c.text;
    EXPECT_TRUE(cap.Contains(c.line)) << c.text;
  }
  // A material made without a document is white and doesn't glow.
  Material m;
  EXPECT_EQ(m.MainColor(), Color::White());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
}

// Found by fuzzing: 23 bytes that are no picture made the decoder guess a format and spend seconds
// and 700 MB on it, and a crafted JPEG wrote past the decoder's table. Only PNG reaches a decoder.
TEST_F(RenderAssetsTest, BytesThatAreNoPngAreRefusedBeforeDecoding) {
  // The length is passed explicitly because the second byte is zero and would otherwise end the
  // string.
  const std::string guessed(
      "\x89\x00\x0a\x23\x18\x18\x18\x18\x18\x98\x18\x18\x18\x18\x18\x18\x18\x18\x18\x18\xff\x00\x89", 23);
  std::ifstream jpegFile(LINEGAME_SOURCE_DIR "/fuzz/corpus/picture/jpeg-huffman-overflow.jpg", std::ios::binary);
  const std::string jpeg((std::istreambuf_iterator<char>(jpegFile)), std::istreambuf_iterator<char>());
  // A file that wasn't found would read as an empty string and merely repeat the empty case in the
  // list below.
  ASSERT_FALSE(jpeg.empty());
  for (const std::string& bytes : {guessed, jpeg, std::string("BM\x36\x00"), std::string()}) {
    LogCapture cap;
    Texture2D t(1, 1, "guess");
    EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_TRUE(cap.Contains("[Texture2D] picture guess is not a PNG picture; refused"));
    // A refused picture leaves the texture at its old size.
    EXPECT_EQ(t.Width(), 1);
  }
}

// A picture whose first data chunk is empty (legal PNG) once tripped the sanitizers inside the decoder.
TEST_F(RenderAssetsTest, APictureWithAnEmptyDataChunkDecodesOrIsRefusedQuietly) {
  std::ifstream in(LINEGAME_SOURCE_DIR "/tests/fixtures/pictures/empty-data-chunk.png", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Texture2D t(1, 1, "empty-data-chunk");
  (void)t.LoadImage(bytes);
  // Either result of LoadImage is accepted; what matters is that the call returns and the texture
  // still has a usable size.
  EXPECT_GE(t.Width(), 1);
}

// Coverage masks keep one byte a pixel and read back as white with that alpha, however they are filled.
TEST_F(RenderAssetsTest, AlphaOnlyPicturesKeepCoverageAndReadBackAsWhite) {
  Texture2D t(2, 2, "Mask", TextureFormat::Alpha8);
  EXPECT_EQ(t.Data().size(), 4u);
  t.SetPixel(1, 0, Color(0.2f, 0.4f, 0.6f, 0.5f));
  // The mask drops the colour and keeps the alpha as a byte: 0.5 * 255 is 127.5, stored as 128.
  EXPECT_EQ(t.GetPixel32(1, 0), Color32(255, 255, 255, 128));
  t.SetPixels32({Color32(1, 2, 3, 10), Color32(4, 5, 6, 20), Color32(7, 8, 9, 30), Color32(0, 0, 0, 40)});
  EXPECT_EQ(t.Data(), (std::vector<uint8_t>{10, 20, 30, 40}));
  // Pixels are stored row by row from (0, 0), so in a mask 2 wide the third value, 30, belongs to
  // x 0, y 1.
  EXPECT_EQ(t.GetPixel32(0, 1), Color32(255, 255, 255, 30));

  const uint64_t version = t.Version();
  EXPECT_TRUE(t.LoadRawData(std::vector<uint8_t>{1, 2, 3, 4}));
  // Replacing the bytes must raise the version, so that a holder of an older number can tell the
  // contents changed.
  EXPECT_GT(t.Version(), version);
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(255, 255, 255, 4));
  {
    LogCapture cap;
    // The size must match exactly: a 2x2 mask takes 2 * 2 * 1 = 4 bytes, and these are 2 * 2 * 4 =
    // 16. The failed call leaves the earlier bytes in place, as the last check shows.
    EXPECT_FALSE(t.LoadRawData(std::vector<uint8_t>(16, 0)));  // RGBA-sized bytes for a mask
    EXPECT_TRUE(cap.Contains("[Texture2D] 16 bytes given for a 2x2 picture of 1 bytes a pixel"));
    EXPECT_EQ(t.GetPixel32(1, 1), Color32(255, 255, 255, 4));
  }

  // A PNG decoded into a mask keeps the alpha of each pixel, bottom row first.
  const uint8_t px[16] = {9, 9, 9, 11, 9, 9, 9, 22, 9, 9, 9, 33, 9, 9, 9, 44};
  ASSERT_TRUE(stbi_write_png((dir_ / "Textures/Mask.png").string().c_str(), 2, 2, 4, px, 8));
  std::ifstream in(dir_ / "Textures/Mask.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(t.LoadImage(bytes));
  // The file lists its top row first, with alphas 11 and 22, then 33 and 44. The texture puts the
  // bottom row first, hence 33, 44, 11, 22.
  EXPECT_EQ(t.Data(), (std::vector<uint8_t>{33, 44, 11, 22}));
}

TEST_F(RenderAssetsTest, PicturesLoadAsTexturesAndSpritesBottomRowFirst) {
  // 2x2: top row red, green; bottom row blue, white.
  const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(stbi_write_png((dir_ / "Textures/Quad.png").string().c_str(), 2, 2, 4, px, 8));
  auto t = Resources::Load<Texture2D>("Textures/Quad");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Width(), 2);
  // (0, 0) is the bottom left pixel, the file's third, and (1, 1) the top right, its second.
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(t->GetPixel32(1, 1), Color32(0, 255, 0, 255));
  // The same file also loads as a Sprite, which covers the whole picture and has its pivot in the
  // middle.
  auto s = Resources::Load<Sprite>("Textures/Quad");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetRect(), Rect(0, 0, 2, 2));
  EXPECT_EQ(s->Pivot(), Vector2(0.5f, 0.5f));

  Write("Textures/Broken.png", "not a picture");
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Broken"));
  EXPECT_TRUE(cap.Contains("[Texture2D] picture " + (dir_ / "Textures/Broken.png").string() +
                           " is not a PNG picture; refused"));
  // With the eight signature bytes in front, the file passes the first check and fails in the
  // decoder, so a different message is expected. This also shows that the failed load wasn't
  // cached: the second Load reads the new contents.
  Write("Textures/Broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture");
  cap.Clear();
  EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Broken"));
  EXPECT_TRUE(cap.ContainsSubstring("[Texture2D] cannot decode picture " + (dir_ / "Textures/Broken.png").string()));
}

// A PNG whose header claims the given size over the pixels of a 1x1 picture.
std::string PngClaiming(const std::filesystem::path& scratch, uint32_t width, uint32_t height) {
  const uint8_t px[4] = {1, 2, 3, 255};
  EXPECT_TRUE(stbi_write_png(scratch.string().c_str(), 1, 1, 4, px, 4));
  std::ifstream in(scratch, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A PNG starts with 8 signature bytes, then the header chunk's 4 length and 4 type bytes, so the
  // width is at byte 16 and the height at byte 20, both with the high byte first. 9000 is 0x2328
  // and becomes 00 00 23 28. The chunk's checksum isn't recomputed, so the result suits tests of
  // the claimed size and not of a full decode.
  for (int i = 0; i < 4; ++i) {
    bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return bytes;
}

struct ClaimedSize {
  uint32_t width, height;
  // Sizes whose rows would pass a gigabyte are refused by the decoder's own header check.
  bool decoderRefuses;
};

// Builds on the folder fixture, so each size runs with its own SetUp and TearDown.
class OversizedPictureTest : public RenderAssetsTest, public ::testing::WithParamInterface<ClaimedSize> {};

// Refused from the header alone: the decoder never gets to allocate what the header claims.
TEST_P(OversizedPictureTest, IsRefusedBeforeDecodingWithItsFileNamed) {
  const auto [w, h, decoderRefuses] = GetParam();
  const std::string png = PngClaiming(dir_ / "Textures/Small.png", w, h);
  Write("Textures/Huge.png", png);
  const std::string file = (dir_ / "Textures/Huge.png").string();
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  LogCapture cap;
  EXPECT_FALSE(Resources::Load<Texture2D>("Textures/Huge"));
  if (decoderRefuses) {
    EXPECT_TRUE(cap.Contains("[Texture2D] cannot decode picture " + file + ": Image too large to decode"));
  } else {
    EXPECT_TRUE(cap.Contains("[Texture2D] picture " + file + " is " + size + ", beyond 8192x8192; refused"));
  }

  // The same bytes again without a file: the message then carries the texture's own name in place
  // of a path.
  Texture2D t(2, 2, "InMemory");
  cap.Clear();
  EXPECT_FALSE(t.LoadImage(png));
  if (!decoderRefuses) {
    EXPECT_TRUE(cap.Contains("[Texture2D] picture InMemory is " + size + ", beyond 8192x8192; refused"));
  }
  EXPECT_EQ(t.Width(), 2);  // left as it was
}

// The first two are one pixel past the limit on a single side, so each side must be checked by
// itself. At four bytes a pixel, 16000x16000 is 1,024,000,000 bytes, just under 2^30
// (1,073,741,824), and still gets the size message; 30000x30000 is 3.6 billion and is stopped by
// the decoder.
INSTANTIATE_TEST_SUITE_P(Sizes, OversizedPictureTest,
                         ::testing::Values(ClaimedSize{8193, 1, false}, ClaimedSize{1, 8193, false},
                                           ClaimedSize{9000, 9000, false}, ClaimedSize{16000, 16000, false},
                                           ClaimedSize{30000, 30000, true}));

// For closed convex shapes every triangle's clockwise normal points away from the centre.
TEST(RenderMeshTest, BuiltInShapesFaceOutwardAndHaveTheirSizes) {
  // Plane and Quad are flat and have no inside, so closed is false and their triangles are
  // compared with the stored normals instead.
  struct Case {
    PrimitiveType type;
    Vector3 size;
    bool closed;
  } cases[] = {{PrimitiveType::Cube, {1, 1, 1}, true},
               {PrimitiveType::Sphere, {1, 1, 1}, true},
               {PrimitiveType::Cylinder, {1, 2, 1}, true},
               {PrimitiveType::Plane, {10, 0, 10}, false},
               {PrimitiveType::Quad, {1, 1, 0}, false}};
  for (const Case& c : cases) {
    auto m = Mesh::Primitive(c.type);
    ASSERT_TRUE(m);
    EXPECT_EQ(Mesh::Primitive(c.type), m);
    EXPECT_LT((m->GetBounds().Size() - c.size).Magnitude(), 1e-3f) << m->Name();
    const auto& v = m->Vertices();
    const auto& t = m->Triangles();
    // Fatal, because the normals are indexed with vertex indices in the loop below.
    ASSERT_EQ(m->Normals().size(), v.size());
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      Vector3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3;
      // The closed shapes are centred on the origin, so the direction from there to the triangle's
      // middle points outward.
      Vector3 outward = c.closed ? centroid : m->Normals()[t[i]];
      // The cylinder is 2 high, so its caps lie at y 1 and -1; for them outward is straight up or
      // down.
      if (c.type == PrimitiveType::Cylinder && std::fabs(centroid.y) > 0.999f) outward = {0, centroid.y, 0};
      // Strictly greater than zero, so a triangle without area, whose cross product is zero, fails
      // too.
      ASSERT_GT(Vector3::Dot(f, outward), 0) << m->Name() << " triangle " << i / 3;
    }
  }
  // Quads face a camera looking down +z.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->Normals()[0], Vector3(0, 0, -1));
}

TEST(RenderMeshTest, ObjFilesAreMirroredIntoOurSpaceWithFrontFacesKept) {
  // A square in the file's xy plane facing +z (towards its viewer), counter-clockwise.
  const char* obj =
      "# square\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
      "f 1/1/1 2/2/1 3/3/1 -1/4/1\nf 1 2\nf 1/1/1 9/1/1 3/3/1\n";
  LogCapture cap;
  auto m = Mesh::ParseObj(obj, "Square");
  ASSERT_TRUE(m);
  EXPECT_EQ(cap.CountOf("[Mesh] Square: line 12: bad face"), 1);
  EXPECT_EQ(cap.CountOf("[Mesh] Square: line 13: bad face"), 1);
  EXPECT_EQ(m->VertexCount(), 4);
  ASSERT_EQ(m->Triangles().size(), 6u);
  EXPECT_EQ(m->GetBounds().Min(), Vector3(-1, 0, 0));  // x mirrored
  const auto& v = m->Vertices();
  const auto& t = m->Triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    Vector3 f = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    // Mirroring x alone would turn the winding of each triangle around, so this checks that the
    // order of corners still suits the normals, which keep pointing to +z.
    EXPECT_GT(Vector3::Dot(f, m->Normals()[t[i]]), 0);  // clockwise front faces agree with the normals
  }
  EXPECT_EQ(m->Normals()[0], Vector3(0, 0, 1));
  LogCapture cap2;
  EXPECT_FALSE(Mesh::ParseObj("v 0 0 0\n", "Empty"));
  EXPECT_TRUE(cap2.Contains("[Mesh] Empty: no faces"));
}

TEST(RenderQualityTest, LevelsComeFromProjectDataWithHighTheDefault) {
  // Project data without a "quality" section gives the four built-in levels, and index 2 is
  // "High".
  ProjectSettings::LoadFromText("{}", "none.json");
  QualitySettings::Load();
  EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

  ProjectSettings::LoadFromText(R"({"quality": {"default": 1, "levels": [
      {"name": "Fast", "antiAliasing": 0, "shadows": false},
      {"name": "Nice", "antiAliasing": 8, "shadows": true, "shadowResolution": 4096}]}})",
                                "test.json");
  QualitySettings::Load();
  EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Fast", "Nice"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
  EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::All);
  EXPECT_EQ(QualitySettings::ShadowResolution(), 4096);
  QualitySettings::DecreaseLevel();
  EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
  EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::Disable);
  // Already at level 0, so the second step down changes nothing. In the same way, level 7 below is
  // held to the last index, 1.
  QualitySettings::DecreaseLevel();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);

  // A requested count goes down to the nearest of 0, 2, 4 and 8: 3 gives 2, 6 gives 4, 16 gives 8,
  // and both 1 and -1 give 0.
  struct {
    int asked, got;
  } samples[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {16, 8}, {-1, 0}};
  for (auto s : samples) {
    QualitySettings::SetAntiAliasing(s.asked);
    EXPECT_EQ(QualitySettings::AntiAliasing(), s.got) << s.asked;
  }
  // The settings are static, so the built-in levels are loaded again for the tests that run later
  // in this process.
  ProjectSettings::LoadFromText("{}", "none.json");
  QualitySettings::Load();
}

}  // namespace
