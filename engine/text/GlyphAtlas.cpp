#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// One pixel of empty border keeps bilinear sampling from bleeding into a neighbour.
constexpr int Padding = 1;

// A page is allocated whole (and copied for the renderer), and most atlases hold a label's few
// characters: the first page has room for about 16 glyphs of the size, each later one twice the
// side of the one before, up to room for about 256.
int SideFor(int pixelSize, int glyphsPerRow) {
  int side = 256;
  while (side < pixelSize * glyphsPerRow && side < 2048) side *= 2;
  return side;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pixelSize)
    : pixelSize_(pixelSize), side_(SideFor(pixelSize, 4)), maxSide_(SideFor(pixelSize, 16)) {}

const AtlasGlyph* GlyphAtlas::Find(std::uint64_t key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (pages_.empty()) return false;
  const int side = pages_.back()->width;
  if (shelfX_ + w > side) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > side || w > side) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const AtlasGlyph& GlyphAtlas::Add(std::uint64_t key, const GlyphBitmap& bitmap) {
  assert(!Find(key));
  AtlasGlyph g;
  g.left = bitmap.left;
  g.top = bitmap.top;
  g.width = bitmap.width;
  g.height = bitmap.height;
  const int w = bitmap.width + 2 * Padding, h = bitmap.height + 2 * Padding;
  if (bitmap.width > 0 && bitmap.height > 0 && w <= maxSide_ && h <= maxSide_) {
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
      int side = pages_.empty() ? side_ : std::min(pages_.back()->width * 2, maxSide_);
      while (side < std::max(w, h)) side *= 2;
      auto page = std::make_unique<Page>();
      page->width = page->height = side;
      page->alpha.resize(static_cast<std::size_t>(side) * side);
      pages_.push_back(std::move(page));
      shelfX_ = shelfY_ = shelfHeight_ = 0;
      Place(w, h, x, y);
    }
    Page& page = *pages_.back();
    g.page = static_cast<int>(pages_.size()) - 1;
    g.x = x + Padding;
    g.y = y + Padding;
    for (int row = 0; row < bitmap.height; ++row) {
      // Bitmap rows run top-down; page rows bottom-up.
      const int py = g.y + bitmap.height - 1 - row;
      std::copy_n(&bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], bitmap.width,
                  &page.alpha[static_cast<std::size_t>(py) * page.width + g.x]);
    }
    ++page.version;
    if (page.dirtyFrom >= page.dirtyTo) {
      page.dirtyFrom = g.y;
      page.dirtyTo = g.y + g.height;
    } else {
      page.dirtyFrom = std::min(page.dirtyFrom, g.y);
      page.dirtyTo = std::max(page.dirtyTo, g.y + g.height);
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
