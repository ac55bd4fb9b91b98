#include "tools/optionspage/ControlPictures.h"

#include <cstdint>

#include "tools/common/PngEncoder.h"
#include "tools/common/Supersampler.h"

namespace optionspage {
namespace {

constexpr int kSize = 64;
constexpr int kRadius = 24;  // the nine-slice border: a 48-unit-high pill is fully round

// White with the coverage of the rounded square (radius r) as alpha; r = size/2 gives a disc.
std::string Paint(int radius) {
  const pictools::Supersampler ss(8);
  const double units = static_cast<double>(ss.UnitsPerPixel());
  std::vector<unsigned char> rgba(kSize * kSize * 4, 255);
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      const int hits = ss.Count(px, py, [&](int ix, int iy) {
        const double x = pictools::Supersampler::Position(ix) / units;
        const double y = pictools::Supersampler::Position(iy) / units;
        // Distance past the inner square the corners are rounded around.
        const double dx = x < radius ? radius - x : (x > kSize - radius ? x - (kSize - radius) : 0.0);
        const double dy = y < radius ? radius - y : (y > kSize - radius ? y - (kSize - radius) : 0.0);
        return dx * dx + dy * dy <= static_cast<double>(radius) * radius;
      });
      rgba[(py * kSize + px) * 4 + 3] = ss.Alpha(hits);
    }
  }
  return pictools::PngEncoder::Encode(kSize, kSize, 4, rgba.data());
}

}  // namespace

std::vector<Picture> ControlPictures::All() {
  return {
      {"Textures/Options/Rounded.png", Paint(kRadius)},
      {"Textures/Options/Rounded.sprite.json", "{\"border\": [24, 24, 24, 24]}\n"},
      {"Textures/Options/Disc.png", Paint(kSize / 2)},
  };
}

}  // namespace optionspage
