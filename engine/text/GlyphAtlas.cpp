#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// One pixel of empty border keeps bilinear sampling from bleeding into a neighbour.
constexpr int Padding = 1;

int PageSideFor(int pixelSize) {
  int side = 256;
  while (side < pixelSize * 16 && side < 2048) side *= 2;
  return side;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pixelSize) : pixelSize_(pixelSize), side_(PageSideFor(pixelSize)) {}

const AtlasGlyph* GlyphAtlas::Find(std::uint64_t key) const {
  auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (pages_.empty()) return false;
  if (shelfX_ + w > side_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > side_) return false;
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
  if (bitmap.width > 0 && bitmap.height > 0 && w <= side_ && h <= side_) {
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
      auto page = std::make_unique<Page>();
      page->width = page->height = side_;
      page->alpha.resize(static_cast<std::size_t>(side_) * side_);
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
                  &page.alpha[static_cast<std::size_t>(py) * side_ + g.x]);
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
