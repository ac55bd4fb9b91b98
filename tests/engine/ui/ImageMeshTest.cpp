// Image geometry against hand-computed cells: sliced borders (and borders squeezed into a small
// rectangle), tiling, linear and radial fills with their origins and directions, aspect keeping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestScene.h"
#include "engine/core/Objects.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Two opposite corners rather than a corner and a size: (x0, y0) is the lower left and (x1, y1)
// the upper right. It holds both positions and texture coordinates.
struct Box {
  float x0, y0, x1, y1;
};
// The box of quad q of a mesh made of quads.
Box QuadBox(const UiMesh& m, int q) {
  // Each quad takes four vertices in a row, with vertex 0 and vertex 2 at opposite corners, so
  // quad 2 is read from vertices 8 and 10. Nothing checks q against the mesh size.
  const auto& v = m.Vertices();
  return {v[q * 4].position.x, v[q * 4].position.y, v[q * 4 + 2].position.x, v[q * 4 + 2].position.y};
}
Box QuadUv(const UiMesh& m, int q) {
  const auto& v = m.Vertices();
  return {v[q * 4].uv.x, v[q * 4].uv.y, v[q * 4 + 2].uv.x, v[q * 4 + 2].uv.y};
}
void ExpectBox(const Box& b, Box e, const std::string& what) {
  EXPECT_NEAR(b.x0, e.x0, 1e-3f) << what;
  EXPECT_NEAR(b.y0, e.y0, 1e-3f) << what;
  EXPECT_NEAR(b.x1, e.x1, 1e-3f) << what;
  EXPECT_NEAR(b.y1, e.y1, 1e-3f) << what;
}
// Sums half the absolute cross product of each triangle, so winding does not matter. Overlapping
// triangles count twice and gaps count nothing, which makes a match with width times height a
// check on both.
float Area(const UiMesh& m) {
  double a = 0;
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector3 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return static_cast<float>(a);
}
// A point is inside a triangle when it is not on the positive side of one edge and the negative
// side of another. This works for either winding, and a point exactly on an edge counts as
// covered.
bool Covers(const UiMesh& m, Vector2 p) {
  const auto& v = m.Vertices();
  const auto& idx = m.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    auto side = [&](Vector3 s, Vector3 t) { return (t.x - s.x) * (p.y - s.y) - (t.y - s.y) * (p.x - s.x); };
    float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

class ImageMeshTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    canvas_ = Canvas();
    // At 100x100 pixels, a pixel position divided by 100 is its texture coordinate, so a 20-pixel
    // border ends at 0.2.
    texture_ = std::make_shared<Texture2D>(100, 100, "Frame");
  }
  // An image of the given size centred on the canvas, with a 100x100 sprite.
  Image* Make(Vector2 size, Vector4 border = {}, float ppu = 100) {
    // Centred anchors and pivot put the local origin in the middle: a 200x100 image has mesh
    // positions from -100 to 100 and from -50 to 50.
    RectTransform* rt = Element(canvas_, "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Image* image = ImageOn(rt);
    image->sprite = Sprite::Create(texture_, {0, 0, 100, 100}, {0.5f, 0.5f}, ppu);
    // In the border, x is the left width and z the right one.
    image->sprite->SetBorder(border);
    return image;
  }
  // Fields written on the image reach its mesh during the UI update, so set them before calling
  // this. The result is a reference, so finish with it before destroying the image.
  static const UiMesh& Built(Image* image) {
    UiUpdate::Run();
    return image->GetMesh();
  }
  GameObject* canvas_ = nullptr;
  std::shared_ptr<Texture2D> texture_;
};

TEST_F(ImageMeshTest, SlicedKeepsItsBordersAndStretchesTheMiddle) {
  Image* image = Make({200, 100}, {20, 20, 20, 20});
  image->type = Image::Type::Sliced;
  const UiMesh& m = Built(image);
  ASSERT_EQ(m.VertexCount(), 9 * 4);
  // The cuts lie 20 units inside each edge. One list of texture cuts serves both axes because the
  // sprite is square and its borders are equal.
  const float xs[4] = {-100, -80, 80, 100}, ys[4] = {-50, -30, 30, 50}, us[4] = {0, 0.2f, 0.8f, 1};
  int q = 0;
  // Quads come column by column from the left, and bottom to top within a column. Quad 1 is
  // therefore the left edge, from (-100, -30) to (-80, 30).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j, ++q) {
      ExpectBox(QuadBox(m, q), {xs[i], ys[j], xs[i + 1], ys[j + 1]}, "cell " + std::to_string(q));
      ExpectBox(QuadUv(m, q), {us[i], us[j], us[i + 1], us[j + 1]}, "uv " + std::to_string(q));
    }

  image->fillCenter = false;
  EXPECT_EQ(Built(image).VertexCount(), 8 * 4);
}

TEST_F(ImageMeshTest, SlicedBordersShrinkToFitASmallRectangle) {
  struct Case {
    Vector2 size;
    Vector4 border;
    float ppu;
    float left, right;  // border widths drawn
    // Columns and rows without size add no quads: two columns by three rows give 6, and a left
    // border alone gives two columns in a single row, so 2.
    int quads;
  };
  const Case cases[] = {
      {{30, 100}, {20, 20, 20, 20}, 100, 15, 15, 6},  // 40 of border in 30: both scaled by 30/40; no middle column
      {{30, 100}, {30, 20, 10, 20}, 100, 22.5f, 7.5f, 6},
      {{200, 100}, {20, 20, 20, 20}, 200, 10, 10, 9},  // sprite of 200 px per unit: borders of 10 units
      {{200, 100}, {20, 0, 0, 0}, 100, 20, 0, 2},      // left column only, the rest is the stretched middle
  };
  for (const Case& c : cases) {
    Image* image = Make(c.size, c.border, c.ppu);
    image->type = Image::Type::Sliced;
    const UiMesh& m = Built(image);
    EXPECT_EQ(m.VertexCount(), c.quads * 4) << c.size.x;
    float x0 = -c.size.x / 2;
    EXPECT_NEAR(QuadBox(m, 0).x1 - x0, c.left, 1e-3f);
    // The last quad belongs to the rightmost column. Without a right border that is the stretched
    // middle, 200 - 20 = 180 wide.
    EXPECT_NEAR(-x0 - QuadBox(m, c.quads - 1).x0, c.right > 0 ? c.right : c.size.x - c.left, 1e-3f);
    EXPECT_NEAR(Area(m), c.size.x * c.size.y, 1e-1f);
    // Removed at once, so the next case does not share the canvas with this image.
    DestroyImmediate(image->GetGameObject());
  }
}

TEST_F(ImageMeshTest, TiledRepeatsTheSpriteAndCutsTheLastTile) {
  Image* image = Make({250, 100});
  image->type = Image::Type::Tiled;
  const UiMesh& m = Built(image);
  ASSERT_EQ(m.VertexCount(), 3 * 4);
  // Tiles start at the left edge, so the third begins at -125 + 200 = 75. Only 50 of its 100 units
  // fit, and u stops at 0.5 instead of squeezing the whole sprite in.
  ExpectBox(QuadBox(m, 2), {75, -50, 125, 50}, "last tile");
  ExpectBox(QuadUv(m, 2), {0, 0, 0.5f, 1}, "last tile uv");
  EXPECT_NEAR(Area(m), 250 * 100, 1e-2f);

  // With borders the edges repeat along their length around the tiled middle.
  Image* framed = Make({300, 140}, {20, 20, 20, 20});
  framed->type = Image::Type::Tiled;
  // A middle tile is the sprite without its borders, 100 - 20 - 20 = 60. Across, 260 / 60 rounds
  // up to 5, and upwards 100 / 60 rounds up to 2.
  const UiMesh& f = Built(framed);
  // Middle 260x100 in tiles of 60x60: 5 x 2; edges 2 x 2 + 2 x 5; corners 4.
  EXPECT_EQ(f.VertexCount(), (10 + 4 + 10 + 4) * 4);
  EXPECT_NEAR(Area(f), 300 * 140, 1e-1f);

  // A tiny sprite on a huge rectangle stays within a bounded number of tiles.
  Image* huge = Make({100000, 100000});
  huge->type = Image::Type::Tiled;
  // Even with tiles one unit wide this rectangle would need ten billion of them.
  huge->sprite = Sprite::Create(texture_, {0, 0, 1, 1});
  EXPECT_LE(Built(huge).VertexCount(), 16000 * 4);
}

TEST_F(ImageMeshTest, LinearFillsRevealFromTheirOrigin) {
  struct Case {
    Image::FillMethod method;
    // 0 starts at the left or bottom, 1 at the right or top. A quarter fill from the right keeps
    // the last 50 of 200 units, x from 50 to 100 and u from 0.75 to 1.
    int origin;
    float fill;
    Box box, uv;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, -50, 50}, {0, 0, 0.25f, 1}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 100, 50}, {0.75f, 0, 1, 1}},
      {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 100, 0}, {0, 0, 1, 0.5f}},
      {Image::FillMethod::Vertical, 1, 0.25f, {-100, 25, 100, 50}, {0, 0.75f, 1, 1}},
      {Image::FillMethod::Horizontal, 0, 7.0f, {-100, -50, 100, 50}, {0, 0, 1, 1}},  // clamped to 1
  };
  for (const Case& c : cases) {
    Image* image = Make({200, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.fill;
    const UiMesh& m = Built(image);
    ASSERT_EQ(m.VertexCount(), 4);
    ExpectBox(QuadBox(m, 0), c.box, "box");
    ExpectBox(QuadUv(m, 0), c.uv, "uv");
    DestroyImmediate(image->GetGameObject());
  }
  Image* empty = Make({200, 100});
  empty->type = Image::Type::Filled;
  empty->fillAmount = 0;
  EXPECT_TRUE(Built(empty).Empty());
  // NaN fails every ordered comparison, so a range check can miss it. The expected result is the
  // same empty mesh as for 0.
  empty->fillAmount = std::nanf("");
  EXPECT_TRUE(Built(empty).Empty());
}

TEST_F(ImageMeshTest, RadialFillsSweepFromTheirOriginInTheirDirection) {
  using M = Image::FillMethod;
  struct Case {
    M method;
    // The number's meaning depends on the method: 1 is the right side for Radial360 but the left
    // edge for Radial180.
    int origin;
    bool clockwise;
    float fill;
    // An eighth of a turn from the right is the triangle (0, 0), (50, 0), (50, -50), with area
    // 1250 or 0.125 of the square.
    float area;  // share of the 100x100 square
    // The area is the same for both directions, so one covered and one uncovered point tell them
    // apart. For full fills the uncovered point lies outside the square.
    Vector2 in, out;
  };
  const Case cases[] = {
      {M::Radial360, 0, true, 0.25f, 0.25f, {-30, -30}, {30, -30}},  // from the bottom towards the left
      {M::Radial360, 0, false, 0.25f, 0.25f, {30, -30}, {-30, -30}},
      {M::Radial360, 2, true, 0.25f, 0.25f, {30, 30}, {-30, 30}},    // from the top towards the right
      {M::Radial360, 1, true, 0.125f, 0.125f, {40, -10}, {40, 10}},  // from the right, turning down
      {M::Radial360, 3, true, 0.75f, 0.75f, {30, 30}, {-30, -10}},   // from the left: up, right, down
      {M::Radial180, 0, true, 0.5f, 0.5f, {-30, 0}, {30, 0}},        // pivot at the bottom edge
      {M::Radial180, 1, false, 0.5f, 0.5f, {0, -30}, {0, 30}},       // pivot at the left edge
      {M::Radial90, 0, true, 0.5f, 0.5f, {-40, 30}, {30, -40}},      // pivot at the bottom-left corner
      {M::Radial90, 2, false, 0.5f, 0.5f, {-30, 40}, {40, -30}},
      {M::Radial360, 0, true, 1, 1, {45, 45}, {60, 0}},
      {M::Radial90, 3, true, 1, 1, {-45, 45}, {0, 60}},
  };
  for (const Case& c : cases) {
    Image* image = Make({100, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.fill;
    const UiMesh& m = Built(image);
    std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin) +
                       (c.clockwise ? " cw " : " ccw ") + std::to_string(c.fill);
    EXPECT_NEAR(Area(m), c.area * 10000, 1) << what;
    EXPECT_TRUE(Covers(m, c.in)) << what;
    EXPECT_FALSE(Covers(m, c.out)) << what;
    // Texture coordinates follow the positions, so the picture is revealed, not squeezed.
    for (const UiVertex& v : m.Vertices()) {
      EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-4f) << what;
      EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f) << what;
    }
    DestroyImmediate(image->GetGameObject());
  }
}

TEST_F(ImageMeshTest, PreserveAspectFitsTheSpriteShapeByThePivot) {
  Image* image = Make({200, 200});
  image->sprite = Sprite::Create(texture_, {0, 0, 100, 50});
  image->preserveAspect = true;
  // The 2:1 sprite fits as 200x100, and the centred pivot splits the 100 spare units evenly above
  // and below.
  ExpectBox(QuadBox(Built(image), 0), {-100, -50, 100, 50}, "wide sprite in a square");
  // The local origin moves with the pivot, so the rectangle now spans y from 0 to 200 and the
  // picture takes the lower 100.
  image->GetRectTransform()->pivot = {0.5f, 0};
  ExpectBox(QuadBox(Built(image), 0), {-100, 0, 100, 100}, "pivot at the bottom keeps it at the bottom");
}

TEST_F(ImageMeshTest, DirectlyWrittenFieldsAndTheOverrideSpriteRebuildTheMesh) {
  Image* image = Make({200, 100});
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillAmount = 0.5f;
  EXPECT_NEAR(QuadBox(Built(image), 0).x1, 0, 1e-3f);
  image->fillAmount = 0.75f;
  EXPECT_NEAR(QuadBox(Built(image), 0).x1, 50, 1e-3f);
  image->color = Color::Red();
  EXPECT_EQ(Built(image).Vertices()[0].color, Color32(255, 0, 0, 255));

  auto other = std::make_shared<Texture2D>(200, 100, "Other");
  image->overrideSprite = Sprite::Create(other, {100, 0, 100, 100});
  const UiMesh& m = Built(image);
  EXPECT_EQ(image->MainTexture(), other.get());
  // The sprite is the right half of a 200-pixel texture, so u starts at 0.5. The 0.75 fill still
  // applies and ends it at 0.875.
  ExpectBox(QuadUv(m, 0), {0.5f, 0, 0.5f + 0.5f * 0.75f, 1}, "override sprite uv");
  // Clearing the override brings back the image's own sprite and its texture.
  image->overrideSprite = nullptr;
  Built(image);
  EXPECT_EQ(image->MainTexture(), texture_.get());
}

TEST_F(ImageMeshTest, WithoutASpriteAnImageIsAPlainRectangle) {
  RectTransform* rt = Element(canvas_, "Plain", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
  Image* image = ImageOn(rt, Color::Blue());
  // Slicing needs a sprite's borders, so without a sprite this type still gives a single quad.
  image->type = Image::Type::Sliced;
  const UiMesh& m = Built(image);
  ASSERT_EQ(m.VertexCount(), 4);
  ExpectBox(QuadBox(m, 0), {-20, -10, 20, 10}, "plain");
  EXPECT_EQ(image->MainTexture(), nullptr);
  EXPECT_FLOAT_EQ(image->PreferredWidth(), 0);
}

TEST_F(ImageMeshTest, ARawImageShowsItsPartOfATexture) {
  RectTransform* rt = Element(canvas_, "Raw", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20});
  auto* raw = rt->GetGameObject()->AddComponent<RawImage>();
  raw->texture = texture_;
  raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};
  UiUpdate::Run();
  // uvRect holds a corner and a size while Box holds two corners, so u ends at 0.25 + 0.5 = 0.75.
  ExpectBox(QuadUv(raw->GetMesh(), 0), {0.25f, 0.5f, 0.75f, 1}, "uv rect");
  EXPECT_EQ(raw->MainTexture(), texture_.get());
  raw->SetNativeSize();
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 50);  // half of the 100-pixel texture
  // A new uv rect written directly shows at the next update.
  raw->uvRect = {0, 0, 2, 1};
  UiUpdate::Run();
  // Coordinates beyond 1 are kept, not clamped, so the texture can repeat across the width.
  ExpectBox(QuadUv(raw->GetMesh(), 0), {0, 0, 2, 1}, "repeating uv rect");
}

}  // namespace
