#pragma once
// A colour picture being painted: colours 0..1 per channel, painted through coverage masks, and
// written as an 8-bit PNG with ordered dithering (dark gradients would band without it).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/coverpics/Coverage.h"

namespace coverpics {

using Rgb = std::array<double, 3>;

Rgb Mix(const Rgb& a, const Rgb& b, double t);
Rgb Scale(const Rgb& a, double s);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb At(int x, int y) const;
  void Set(int x, int y, const Rgb& c);

  // Blends `colour` over the picture by the mask times `opacity`, the mask moved by (dx, dy) whole pixels.
  void Paint(const Coverage& mask, const Rgb& colour, double opacity = 1, int dx = 0, int dy = 0);
  // Adds light: colour times mask times `strength`, for glows.
  void Glow(const Coverage& mask, const Rgb& colour, double strength);
  void Blur(double sigma);
  // This picture scaled to another size, bilinear.
  Canvas Resized(int width, int height) const;

  // 8-bit RGB, top row first.
  std::vector<unsigned char> Rgb8() const;
  std::string Png() const;
  bool WritePng(const std::filesystem::path& file) const;

 private:
  int width_;
  int height_;
  std::vector<double> rgb_;
};

}  // namespace coverpics
