#pragma once
// Rasterised glyphs of one font at one pixel size, packed into coverage pages on first use. A page
// keeps its size, so the texture coordinates of glyphs already laid out never change; a full page
// is followed by a new one, twice as large up to a limit.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/ZeroedAllocator.h"

namespace engine {

struct AtlasGlyph {
  int page = -1;                            // -1: nothing to draw (a space, or a glyph larger than a page)
  int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels, y from the bottom
  int left = 0, top = 0;                    // bitmap offset from the pen: right of it, above the baseline
};

class GlyphAtlas {
 public:
  struct Page {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> alpha;  // coverage, rows from the bottom up
    std::uint64_t version = 1;                                       // grows with every glyph added
    // Rows written since the page's texture last copied them (its one reader resets them).
    mutable int dirtyFrom = 0, dirtyTo = 0;
    // The renderer's copy of the page, owned with it so it goes when the font goes.
    mutable std::shared_ptr<void> texture;
  };

  explicit GlyphAtlas(int pixelSize);
  int PixelSize() const { return pixelSize_; }

  const AtlasGlyph* Find(std::uint64_t key) const;
  // Packs the bitmap under `key` (which must not be present yet).
  const AtlasGlyph& Add(std::uint64_t key, const GlyphBitmap& bitmap);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Stable for the atlas' life.
  const Page& GetPage(int i) const { return *pages_[static_cast<std::size_t>(i)]; }
  // The first page's side; later pages grow to MaxPageSide().
  int PageSide() const { return side_; }
  int MaxPageSide() const { return maxSide_; }

 private:
  bool Place(int w, int h, int& x, int& y);
  int pixelSize_;
  int side_;
  int maxSide_;
  std::vector<std::unique_ptr<Page>> pages_;
  // Shelf packing on the last page.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace engine
