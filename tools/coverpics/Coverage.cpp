/*
 * Turns convex polygons and discs into per-pixel coverage and blurs planes of such values.
 * Primitives are built and shifted in picture coordinates, then Coverage::Add takes a list of them
 * as one shape, narrows the work to their bounding boxes and asks Contains at sample points inside
 * each pixel. The results stay in one row-major plane that later Adds build on and Blur smooths in
 * place, so a shape added after a blur keeps its own sharp edges.
 */
#include "tools/coverpics/Coverage.h"

#include <algorithm>
#include <cmath>

#include "tools/common/Supersampler.h"

namespace coverpics {
namespace {

constexpr pictools::Supersampler kSampler(4);

// Twice the signed area of triangle o, a, b: the sign tells which side of the line o to a holds b,
// and zero means all three are in line.
double Cross(Px o, Px a, Px b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise in picture space (monotone chain).
std::vector<Px> Hull(std::vector<Px> p) {
  std::sort(p.begin(), p.end(), [](Px a, Px b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Px> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The way back starts with t = k + 1, so the pops cannot eat into the finished first chain. It
  // ends on the starting point again, which the resize below drops.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

}  // namespace

Primitive Primitive::Polygon(std::vector<Px> points) {
  Primitive p;
  p.polygon = std::move(points);
  return p;
}

Primitive Primitive::Disc(Px centre, double radius) {
  Primitive p;
  p.centre = centre;
  p.radius = radius;
  return p;
}

Primitive Primitive::Band(Px a, Px b, double halfWidth) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  // Equal ends have no direction, so the offset falls back to the y axis instead of dividing by
  // zero.
  const double nx = len > 0 ? -dy / len * halfWidth : 0, ny = len > 0 ? dx / len * halfWidth : halfWidth;
  return Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
}

Primitive Primitive::Dropped(double drop) const {
  if (polygon.empty()) {
    // A disc swept down: the disc, its moved copy and the band between them.
    const Px low{centre.x, centre.y + drop};
    return Polygon(Hull({{centre.x - radius, centre.y},
                         {centre.x + radius, centre.y},
                         {low.x - radius, low.y},
                         {low.x + radius, low.y}}));
  }
  // Sweeping a convex polygon along a straight line gives exactly the hull of its two end
  // positions, so the result is convex again, as Contains needs.
  std::vector<Px> points = polygon;
  for (const Px& p : polygon) points.push_back({p.x, p.y + drop});
  return Polygon(Hull(std::move(points)));
}

Primitive Primitive::Moved(double dx, double dy) const {
  Primitive p = *this;
  for (Px& q : p.polygon) q = {q.x + dx, q.y + dy};
  p.centre = {centre.x + dx, centre.y + dy};
  return p;
}

// An inside point lies on the same side of every edge, so mixed signs mean outside and either
// winding works. Points on an edge give zero and count as inside.
bool Primitive::Contains(Px q) const {
  if (polygon.empty()) {
    const double dx = q.x - centre.x, dy = q.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
  }
  bool neg = false, pos = false;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const double c = Cross(polygon[i], polygon[(i + 1) % polygon.size()], q);
    neg = neg || c < 0;
    pos = pos || c > 0;
    if (neg && pos) return false;
  }
  return true;
}

void Primitive::Bounds(double& minX, double& minY, double& maxX, double& maxY) const {
  if (polygon.empty()) {
    minX = centre.x - radius, maxX = centre.x + radius, minY = centre.y - radius, maxY = centre.y + radius;
    return;
  }
  minX = maxX = polygon[0].x;
  minY = maxY = polygon[0].y;
  for (const Px& p : polygon) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
}

Coverage::Coverage(int width, int height)
    : width_(width), height_(height), value_(static_cast<size_t>(width) * height, 0.0) {}

void Coverage::Add(const Shape& shape) {
  struct Box {
    const Primitive* p;
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (const Primitive& p : shape) {
    double a, b, c, d;
    p.Bounds(a, b, c, d);
    const Box box{&p, std::max(0, static_cast<int>(std::floor(a))), std::max(0, static_cast<int>(std::floor(b))),
                  std::min(width_ - 1, static_cast<int>(std::floor(c))),
                  std::min(height_ - 1, static_cast<int>(std::floor(d)))};
    // Boxes are clipped to the plane, so one that ends up inverted lies wholly outside it.
    if (box.x0 > box.x1 || box.y0 > box.y1) continue;
    boxes.push_back(box);
    x0 = std::min(x0, box.x0), y0 = std::min(y0, box.y0), x1 = std::max(x1, box.x1), y1 = std::max(y1, box.y1);
  }
  std::vector<const Primitive*> near;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      near.clear();
      for (const Box& b : boxes)
        if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) near.push_back(b.p);
      if (near.empty()) continue;
      const int hits = kSampler.Count(x, y, [&](int i, int j) {
        const Px q{kSampler.PixelPosition(i), kSampler.PixelPosition(j)};
        return std::any_of(near.begin(), near.end(), [&](const Primitive* p) { return p->Contains(q); });
      });
      double& v = value_[static_cast<size_t>(y) * width_ + x];
      const double c = kSampler.Share(hits);
      // Within one shape a sample counts once however many primitives overlap there. Separate
      // calls fill a share of what is still uncovered: 0.5 on top of 0.5 gives 0.75, and the value
      // never passes 1.
      v = v + (1 - v) * c;
    }
  }
}

void Coverage::Blur(double sigma) {
  BoxBlur3(value_, width_, height_, 1, sigma);
}

void BoxBlur3(std::vector<double>& plane, int width, int height, int channels, double sigma) {
  // Three box passes of this radius have about the variance of the gaussian.
  const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
  // A sigma of 2 gives (sqrt(17) - 1) / 2 = 1.56, so r = 2; below about 0.87 the radius rounds to
  // 0 and the plane stays as it is.
  if (r <= 0 || width <= 0 || height <= 0) return;
  std::vector<double> line;
  auto pass = [&](int count, int length, size_t start, size_t stride) {
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        const size_t base = start * i + c;
        line.resize(static_cast<size_t>(length));
        // The window still needs old values after their places in the plane are overwritten, hence
        // the copy.
        for (int k = 0; k < length; ++k) line[k] = plane[base + stride * k];
        auto at = [&](int k) { return line[std::clamp(k, 0, length - 1)]; };
        double sum = 0;
        for (int k = -r; k <= r; ++k) sum += at(k);
        for (int k = 0; k < length; ++k) {
          plane[base + stride * k] = sum / (2 * r + 1);
          // Slides the window one step, so the cost per value does not grow with the radius. Past
          // the ends, the edge value repeats.
          sum += at(k + r + 1) - at(k - r);
        }
      }
    }
  };
  for (int n = 0; n < 3; ++n) {
    pass(height, width, static_cast<size_t>(width) * channels, channels);
    pass(width, height, channels, static_cast<size_t>(width) * channels);
  }
}

}  // namespace coverpics
