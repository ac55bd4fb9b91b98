/*
 * Keeps a picture as three doubles per pixel, row by row from the top, and blends colours into it
 * through coverage masks. Blending and scaling work on the doubles, and rounding to bytes happens
 * only in Rgb8, which both PNG methods go through. Stored values are not clamped before that.
 */
#include "tools/coverpics/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/common/PngEncoder.h"

namespace coverpics {
namespace {

// 4 x 4 ordered dither thresholds, in sixteenths.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// Not clamped: t of 0 gives a, 1 gives b, and values outside 0..1 run past them.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Rgb Scale(const Rgb& a, double s) {
  return {a[0] * s, a[1] * s, a[2] * s};
}

// The doubles start at zero, so a new canvas is black.
Canvas::Canvas(int width, int height) : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {}

// There is no range check, so x and y must lie inside the picture.
Rgb Canvas::At(int x, int y) const {
  const double* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

void Canvas::Set(int x, int y, const Rgb& c) {
  double* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
  p[0] = c[0], p[1] = c[1], p[2] = c[2];
}

void Canvas::Paint(const Coverage& mask, const Rgb& colour, double opacity, int dx, int dy) {
  for (int y = 0; y < height_; ++y) {
    const int my = y - dy;
    if (my < 0 || my >= mask.Height()) continue;
    for (int x = 0; x < width_; ++x) {
      const int mx = x - dx;
      if (mx < 0 || mx >= mask.Width()) continue;
      const double a = mask.At(mx, my) * opacity;
      if (a <= 0) continue;
      double* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
      // With a of 0.5, a channel at 0.2 painted with 1 becomes 0.6; with a of 1 the colour
      // replaces it.
      for (int c = 0; c < 3; ++c) p[c] += (colour[c] - p[c]) * a;
    }
  }
}

void Canvas::Glow(const Coverage& mask, const Rgb& colour, double strength) {
  // The mask is laid at the top left corner, and only the area both share is touched.
  const int w = std::min(width_, mask.Width()), h = std::min(height_, mask.Height());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double a = mask.At(x, y) * strength;
      if (a <= 0) continue;
      double* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
      // Screen blend: brightens without clipping to white at once.
      for (int c = 0; c < 3; ++c) p[c] = 1 - (1 - p[c]) * (1 - std::clamp(colour[c] * a, 0.0, 1.0));
    }
}

void Canvas::Blur(double sigma) {
  BoxBlur3(rgb_, width_, height_, 3, sigma);
}

Canvas Canvas::Resized(int width, int height) const {
  Canvas out(width, height);
  for (int y = 0; y < height; ++y) {
    // Maps pixel middles to pixel middles: from 4 rows to 2, row 0 reads position 0.5, the average
    // of source rows 0 and 1. The clamp repeats the border when enlarging.
    const double sy = std::clamp((y + 0.5) * height_ / height - 0.5, 0.0, height_ - 1.0);
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, height_ - 1);
    const double fy = sy - y0;
    for (int x = 0; x < width; ++x) {
      const double sx = std::clamp((x + 0.5) * width_ / width - 0.5, 0.0, width_ - 1.0);
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, width_ - 1);
      const double fx = sx - x0;
      out.Set(x, y, Mix(Mix(At(x0, y0), At(x1, y0), fx), Mix(At(x0, y1), At(x1, y1), fx), fy));
    }
  }
  return out;
}

std::vector<unsigned char> Canvas::Rgb8() const {
  std::vector<unsigned char> out(rgb_.size());
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // Thresholds run from 1/32 to 31/32. A channel worth 10.25 steps becomes 11 where the table
      // holds 12 to 15, which is 4 pixels of 16, and 10 elsewhere, so the average is kept.
      const double threshold = (kBayer[y % 4][x % 4] + 0.5) / 16;
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * width_ + x) * 3 + c;
        out[i] = static_cast<unsigned char>(std::clamp(std::floor(rgb_[i] * 255 + threshold), 0.0, 255.0));
      }
    }
  return out;
}

std::string Canvas::Png() const {
  const std::vector<unsigned char> pixels = Rgb8();
  return pictools::PngEncoder::Encode(width_, height_, 3, pixels.data());
}

bool Canvas::WritePng(const std::filesystem::path& file) const {
  const std::vector<unsigned char> pixels = Rgb8();
  std::string error;
  return pictools::PngEncoder::Write(file, width_, height_, 3, pixels.data(), error);
}

}  // namespace coverpics
