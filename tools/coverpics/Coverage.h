#pragma once
// How much of each pixel a shape covers, 0..1, sampled on a grid inside every pixel: the pictures'
// anti-aliasing. Shapes are unions of convex polygons and discs in pixel coordinates (y down).
#include <cstddef>
#include <vector>

namespace coverpics {

struct Px {
  double x = 0;
  double y = 0;
};

struct Primitive {
  std::vector<Px> polygon;  // convex, either winding; empty for a disc
  Px centre;
  double radius = 0;
  static Primitive Polygon(std::vector<Px> points);
  static Primitive Disc(Px centre, double radius);
  // Polygon of the rectangle from a to b, `halfWidth` to either side.
  static Primitive Band(Px a, Px b, double halfWidth);
  // The polygon as seen swept `drop` pixels down: its side faces and itself.
  Primitive Dropped(double drop) const;
  Primitive Moved(double dx, double dy) const;
  bool Contains(Px p) const;
  void Bounds(double& minX, double& minY, double& maxX, double& maxY) const;
};

using Shape = std::vector<Primitive>;

class Coverage {
 public:
  Coverage(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  double At(int x, int y) const { return value_[static_cast<std::size_t>(y) * width_ + x]; }

  // Adds the shape's union to what is covered already.
  void Add(const Shape& shape);
  // A gaussian blur of about `sigma` pixels (three box passes each way).
  void Blur(double sigma);

 private:
  int width_;
  int height_;
  std::vector<double> value_;
};

// Blurs a plane of width x height values in place, `channels` interleaved.
void BoxBlur3(std::vector<double>& plane, int width, int height, int channels, double sigma);

}  // namespace coverpics
