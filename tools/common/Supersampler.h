#pragma once
// The picture tools' anti-aliasing: a pixel is sampled at the middles of the cells of a `sub` x `sub`
// grid, and its coverage is the share of samples inside the shape. Samples are named by their
// index on the whole picture's sample grid; their position is given in units of 1/(2 sub) pixel,
// where every sample lies on odd coordinates, so an integer shape whose vertices sit on even
// coordinates never has a sample on an edge's end. Counting is exact, so every build gives the
// same pixels.
#include <cstdint>

namespace pictools {

class Supersampler {
 public:
  explicit constexpr Supersampler(int sub) : sub_(sub) {}

  constexpr int Sub() const { return sub_; }
  constexpr int Samples() const { return sub_ * sub_; }
  // Units of sample positions in one pixel.
  constexpr std::int64_t UnitsPerPixel() const { return 2 * static_cast<std::int64_t>(sub_); }
  // Position of the sample with this index (along one axis), in units.
  static constexpr std::int64_t Position(int index) { return 2 * static_cast<std::int64_t>(index) + 1; }
  // The same position in pixels.
  constexpr double PixelPosition(int index) const {
    return static_cast<double>(Position(index)) / static_cast<double>(UnitsPerPixel());
  }

  // How many of pixel (px, py)'s samples `inside(indexX, indexY)` accepts.
  template <class Inside>
  int Count(int px, int py, Inside&& inside) const {
    int hits = 0;
    for (int sy = 0; sy < sub_; ++sy)
      for (int sx = 0; sx < sub_; ++sx)
        if (inside(px * sub_ + sx, py * sub_ + sy)) ++hits;
    return hits;
  }

  // Coverage as a share, 0..1, and as an 8-bit alpha rounded to the nearest step.
  constexpr double Share(int hits) const { return static_cast<double>(hits) / Samples(); }
  constexpr std::uint8_t Alpha(int hits) const {
    return static_cast<std::uint8_t>((static_cast<std::int64_t>(hits) * 255 + Samples() / 2) / Samples());
  }

 private:
  int sub_;
};

}  // namespace pictools
