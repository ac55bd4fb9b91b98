#include <gtest/gtest.h>

#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

GlyphBitmap Box(int w, int h, std::uint8_t value) {
  GlyphBitmap b;
  b.width = w;
  b.height = h;
  b.left = 1;
  b.top = h;
  b.pixels.assign(static_cast<std::size_t>(w) * h, value);
  return b;
}

bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  return a.page == b.page && a.x < b.x + b.width + 1 && b.x < a.x + a.width + 1 && a.y < b.y + b.height + 1 &&
         b.y < a.y + a.height + 1;
}

TEST(GlyphAtlas, GlyphsArePackedApartAndKeepTheirPixelsWhenPagesFill) {
  GlyphAtlas atlas(16);  // 256-pixel pages
  ASSERT_EQ(atlas.PageSide(), 256);
  ASSERT_EQ(atlas.MaxPageSide(), 256);
  std::vector<AtlasGlyph> placed;
  for (std::uint64_t key = 0; key < 400; ++key) {
    const AtlasGlyph& g =
        atlas.Add(key, Box(10 + static_cast<int>(key % 7), 14, static_cast<std::uint8_t>(key % 250 + 1)));
    placed.push_back(g);
  }
  EXPECT_GT(atlas.PageCount(), 1);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const AtlasGlyph& g = placed[i];
    ASSERT_GE(g.page, 0);
    EXPECT_GE(g.x, 1);
    EXPECT_GE(g.y, 1);
    const int side = atlas.GetPage(g.page).width;
    EXPECT_LE(g.x + g.width, side - 1);
    EXPECT_LE(g.y + g.height, side - 1);
    for (std::size_t j = i + 1; j < placed.size(); ++j) ASSERT_FALSE(Overlap(g, placed[j])) << i << " " << j;
    // The pixels written first are still there after later pages opened.
    const GlyphAtlas::Page& page = atlas.GetPage(g.page);
    EXPECT_EQ(page.alpha[static_cast<std::size_t>(g.y) * side + g.x], i % 250 + 1) << i;
    EXPECT_EQ(atlas.Find(i)->x, g.x);
  }
}

// Most atlases hold a few glyphs: the first page is small, and each later one has twice the side
// of the one before, up to the limit; a glyph larger than a page opens one it fits on.
TEST(GlyphAtlas, PagesGrowFromSmallToTheLimit) {
  GlyphAtlas atlas(40);
  ASSERT_EQ(atlas.PageSide(), 256);
  ASSERT_EQ(atlas.MaxPageSide(), 1024);
  for (std::uint64_t key = 0; key < 1100; ++key) atlas.Add(key, Box(30, 38, 9));
  ASSERT_GE(atlas.PageCount(), 4);
  EXPECT_EQ(atlas.GetPage(0).width, 256);
  EXPECT_EQ(atlas.GetPage(1).width, 512);
  for (int p = 2; p < atlas.PageCount(); ++p) {
    EXPECT_EQ(atlas.GetPage(p).width, 1024) << p;
    EXPECT_EQ(atlas.GetPage(p).alpha.size(), 1024u * 1024u) << p;
  }
  // Glyphs already placed keep their page and place.
  EXPECT_EQ(atlas.Find(0)->page, 0);

  GlyphAtlas big(40);
  EXPECT_EQ(big.Add(1, Box(10, 10, 1)).page, 0);
  const AtlasGlyph& wide = big.Add(2, Box(600, 20, 1));
  EXPECT_EQ(wide.page, 1);
  EXPECT_EQ(big.GetPage(1).width, 1024);
  EXPECT_EQ(big.Add(3, Box(1100, 20, 1)).page, -1);
}

TEST(GlyphAtlas, BitmapRowsAreStoredBottomUp) {
  GlyphAtlas atlas(16);
  GlyphBitmap b = Box(2, 2, 0);
  b.pixels = {10, 20, 30, 40};  // top row 10 20, bottom row 30 40
  const AtlasGlyph& g = atlas.Add(1, b);
  const auto& alpha = atlas.GetPage(g.page).alpha;
  EXPECT_EQ(alpha[static_cast<std::size_t>(g.y) * 256 + g.x], 30);
  EXPECT_EQ(alpha[static_cast<std::size_t>(g.y + 1) * 256 + g.x + 1], 20);
}

TEST(GlyphAtlas, EmptyAndOversizedGlyphsTakeNoSpace) {
  GlyphAtlas atlas(16);
  EXPECT_EQ(atlas.Add(1, Box(0, 0, 0)).page, -1);
  EXPECT_EQ(atlas.Add(2, Box(300, 10, 1)).page, -1);
  EXPECT_EQ(atlas.PageCount(), 0);
  EXPECT_NE(atlas.Find(2), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(GlyphAtlas, APageIsTransparentWhereNoGlyphWasPut) {
  GlyphAtlas atlas(16);
  std::size_t glyphPixels = 0;
  for (std::uint64_t key = 0; key < 30; ++key) {
    atlas.Add(key, Box(9, 12, 200));
    glyphPixels += 9 * 12;
  }
  ASSERT_EQ(atlas.PageCount(), 1);
  std::size_t covered = 0;
  for (std::uint8_t a : atlas.GetPage(0).alpha) covered += a != 0;
  EXPECT_EQ(covered, glyphPixels);
}

}  // namespace
}  // namespace engine
