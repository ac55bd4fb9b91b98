/*
 * Paints the menu's pictures from shape tests and writes them as PNG files. Each shape is a
 * function that says whether a sample position lies inside; White counts the hits in every pixel
 * and turns them into alpha. GoldCrown instead blends two masks from CrownPainter. Paint gathers
 * the named pictures and Write saves them, with integer arithmetic in the shapes and the blend.
 */
#include "tools/menupics/MenuPainter.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "tools/common/PngEncoder.h"
#include "tools/common/Supersampler.h"

namespace menupics {
namespace {

constexpr pictools::Supersampler kSampler(8);

// `inside(x, y)` takes sample positions in units of 1/(2 sub) pixel.
using Shape = std::function<bool(std::int64_t x, std::int64_t y)>;

// Only alpha varies: the colour stays 255 even where the picture is fully transparent, so filtered
// or tinted edges pick up no dark fringe.
crownpics::Picture White(int width, int height, const Shape& inside) {
  crownpics::Picture p{width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int hits = kSampler.Count(x, y, [&](int ix, int iy) {
        return inside(pictools::Supersampler::Position(ix), pictools::Supersampler::Position(iy));
      });
      p.rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] = kSampler.Alpha(hits);
    }
  return p;
}

std::int64_t Units(int pixels) {
  return pixels * kSampler.UnitsPerPixel();
}

// Compares squared distances, which needs no root. An inner radius of 0 rejects nothing and gives
// the full disc.
Shape Annulus(int size, int outer, int inner) {
  const std::int64_t c = Units(size) / 2, ro = Units(outer), ri = Units(inner);
  return [=](std::int64_t x, std::int64_t y) {
    const std::int64_t d2 = (x - c) * (x - c) + (y - c) * (y - c);
    return d2 <= ro * ro && d2 >= ri * ri;
  };
}

// Measures from the nearest point of the square shrunk by the radius, so only the corners are cut.
// Twice the radius must not exceed the size: 40 in 96 leaves 16 pixels of straight edge.
Shape RoundedSquare(int size, int radius) {
  const std::int64_t s = Units(size), r = Units(radius);
  return [=](std::int64_t x, std::int64_t y) {
    const std::int64_t cx = x < r ? r : (x > s - r ? s - r : x);
    const std::int64_t cy = y < r ? r : (y > s - r ? s - r : y);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

Shape Rhombus(int width, int height) {
  const std::int64_t w = Units(width), h = Units(height);
  // This is |2x - w| / w + |2y - h| / h <= 1 multiplied by w * h, which avoids division.
  return [=](std::int64_t x, std::int64_t y) { return std::abs(2 * x - w) * h + std::abs(2 * y - h) * w <= w * h; };
}

// White outline over a gold fill.
crownpics::Picture GoldCrown() {
  const crownpics::CrownPainter::Pictures crown = crownpics::CrownPainter::Paint();
  crownpics::Picture out = crown.filled;
  const std::uint8_t gold[3] = {255, 200, 64};
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    // Only the alphas of the two masks are used, and one index serves both, so they must have the
    // same size.
    const int fill = crown.filled.rgba[i + 3], line = crown.outline.rgba[i + 3];
    // "line over fill" in 8-bit integers; the fill's share is rounded once, so no channel passes 255.
    const int fillShare = fill * (255 - line) / 255;
    const int alpha = line + fillShare;
    for (int k = 0; k < 3; ++k) {
      const int premultiplied = 255 * line + gold[k] * fillShare;
      out.rgba[i + k] = static_cast<std::uint8_t>(alpha == 0 ? 0 : (premultiplied + alpha / 2) / alpha);
    }
    out.rgba[i + 3] = static_cast<std::uint8_t>(alpha);
  }
  return out;
}

}  // namespace

std::vector<MenuPainter::Named> MenuPainter::Paint() {
  return {{"Ring", White(256, 256, Annulus(256, 124, 104))},
          {"Disc", White(256, 256, Annulus(256, 124, 0))},
          {"Panel", White(96, 96, RoundedSquare(96, 40))},
          {"Diamond", White(64, 96, Rhombus(64, 96))},
          {"CrownPerfect", GoldCrown()}};
}

// Stops at the first picture that fails; those written before it stay.
bool MenuPainter::Write(const std::vector<Named>& pictures, const std::filesystem::path& assets, std::string& error) {
  const std::filesystem::path dir = assets / Folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const Named& n : pictures)
    if (!pictools::PngEncoder::Write(dir / (n.name + ".png"), n.picture.width, n.picture.height, 4,
                                     n.picture.rgba.data(), error))
      return false;
  return true;
}

}  // namespace menupics
