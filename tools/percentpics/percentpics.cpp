// Writes the percentage signs of the track: "10%" .. "100%" as white strokes on a transparent
// 256 x 128 picture, files 10p.png .. 100p.png.
//   percentpics OUTPUT_DIR
// The glyphs are stroked polylines with round ends. Every coverage test is integer arithmetic, so
// the pictures come out the same byte for byte on every build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/PngEncoder.h"
#include "tools/common/Supersampler.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 128;
// Glyph coordinates are pixels; samples are taken on an 8 x 8 grid per pixel, in 1/16 pixel units.
constexpr pictools::Supersampler kSampler(8);
constexpr int64_t kUnit = kSampler.UnitsPerPixel();
constexpr int64_t kStrokeRadius = 6 * kUnit;
// Glyph box: 40 x 72 pixels for a digit, 52 for the percent sign; 16 pixels between glyphs.
constexpr int kDigitWidth = 40;
constexpr int kPercentWidth = 52;
constexpr int kGlyphHeight = 72;
constexpr int kGap = 16;

struct Point {
  int64_t x, y;
};
using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

// cos of k * 11.25 degrees for k = 0..8, times 10000.
constexpr int64_t kCos[9] = {10000, 9808, 9239, 8315, 7071, 5556, 3827, 1951, 0};

int64_t Cos32(int step) {
  step = ((step % 32) + 32) % 32;
  if (step <= 8) return kCos[step];
  if (step <= 16) return -kCos[16 - step];
  if (step <= 24) return -kCos[step - 16];
  return kCos[32 - step];
}
int64_t Sin32(int step) {
  return Cos32(step - 8);
}

int64_t RoundDiv(int64_t a, int64_t b) {
  return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

Point P(int64_t x, int64_t y) {
  return {x * kUnit, y * kUnit};
}

// Points of an ellipse arc, y pointing down, from step `from` to step `to` (32 steps a turn).
Stroke Arc(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int from, int to) {
  Stroke s;
  for (int k = from; k <= to; ++k)
    s.push_back(
        {cx * kUnit + RoundDiv(rx * kUnit * Cos32(k), 10000), cy * kUnit + RoundDiv(ry * kUnit * Sin32(k), 10000)});
  return s;
}

Stroke Join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Glyph DigitGlyph(char c) {
  switch (c) {
    case '0':
      return {Arc(20, 36, 20, 36, 0, 32)};
    case '1':
      return {{P(8, 14), P(22, 0), P(22, 72)}};
    case '2':
      return {Join(Arc(20, 20, 20, 20, 16, 36), {P(0, 72), P(40, 72)})};
    case '3':
      return {Arc(20, 18, 19, 18, 18, 40), Arc(20, 54, 20, 18, 24, 46)};
    case '4':
      return {{P(28, 72), P(28, 0), P(0, 50), P(40, 50)}};
    case '5':
      return {Join({P(36, 0), P(6, 0)}, Arc(20, 48, 20, 24, 20, 46))};
    case '6':
      return {Arc(20, 50, 20, 22, 0, 32), Arc(36, 50, 36, 50, 16, 24)};
    case '7':
      return {{P(0, 0), P(40, 0), P(14, 72)}};
    case '8':
      return {Arc(20, 17, 17, 17, 0, 32), Arc(20, 53, 20, 19, 0, 32)};
    case '9':
      return {Arc(20, 22, 20, 22, 0, 32), Arc(4, 22, 36, 50, 0, 8)};
    case '%':
      return {Arc(11, 14, 10, 14, 0, 32), Arc(41, 58, 10, 14, 0, 32), {P(44, 0), P(8, 72)}};
    default:
      return {};
  }
}

int GlyphWidth(char c) {
  return c == '%' ? kPercentWidth : kDigitWidth;
}

// Whether q lies within the stroke radius of segment ab.
bool NearSegment(Point a, Point b, Point q) {
  const int64_t abx = b.x - a.x, aby = b.y - a.y;
  const int64_t aqx = q.x - a.x, aqy = q.y - a.y;
  const int64_t r2 = kStrokeRadius * kStrokeRadius;
  const int64_t dot = abx * aqx + aby * aqy;
  const int64_t len2 = abx * abx + aby * aby;
  if (dot <= 0 || len2 == 0) return aqx * aqx + aqy * aqy <= r2;
  if (dot >= len2) {
    const int64_t bqx = q.x - b.x, bqy = q.y - b.y;
    return bqx * bqx + bqy * bqy <= r2;
  }
  const int64_t cross = abx * aqy - aby * aqx;
  // cross^2 <= r^2 * len2, compared without overflow: both sides stay below 2^62 here.
  return cross * cross <= r2 * len2;
}

std::vector<Stroke> Layout(const std::string& text) {
  int width = -kGap;
  for (char c : text) width += GlyphWidth(c) + kGap;
  int x = (kWidth - width) / 2;
  const int y = (kHeight - kGlyphHeight) / 2;
  std::vector<Stroke> strokes;
  for (char c : text) {
    for (Stroke s : DigitGlyph(c)) {
      for (Point& p : s) {
        p.x += x * kUnit;
        p.y += y * kUnit;
      }
      strokes.push_back(std::move(s));
    }
    x += GlyphWidth(c) + kGap;
  }
  return strokes;
}

struct Segment {
  Point a, b;
  int64_t minX, minY, maxX, maxY;  // bounds with the stroke radius
};

std::vector<Segment> Segments(const std::vector<Stroke>& strokes) {
  std::vector<Segment> out;
  for (const Stroke& s : strokes)
    for (size_t i = 0; i + 1 < s.size(); ++i) {
      const Point a = s[i], b = s[i + 1];
      out.push_back({a, b, std::min(a.x, b.x) - kStrokeRadius, std::min(a.y, b.y) - kStrokeRadius,
                     std::max(a.x, b.x) + kStrokeRadius, std::max(a.y, b.y) + kStrokeRadius});
    }
  return out;
}

std::vector<uint8_t> Render(const std::string& text) {
  const std::vector<Segment> segments = Segments(Layout(text));
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  std::vector<const Segment*> near;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      const int64_t x0 = px * kUnit, y0 = py * kUnit, x1 = x0 + kUnit, y1 = y0 + kUnit;
      near.clear();
      for (const Segment& g : segments)
        if (g.maxX >= x0 && g.minX <= x1 && g.maxY >= y0 && g.minY <= y1) near.push_back(&g);
      const int covered = near.empty() ? 0 : kSampler.Count(px, py, [&near](int i, int j) {
        const Point q{pictools::Supersampler::Position(i), pictools::Supersampler::Position(j)};
        return std::any_of(near.begin(), near.end(), [&q](const Segment* g) { return NearSegment(g->a, g->b, q); });
      });
      uint8_t* p = &rgba[(static_cast<size_t>(py) * kWidth + px) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = kSampler.Alpha(covered);
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: percentpics OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (int percent = 10; percent <= 100; percent += 10) {
    const std::string number = std::to_string(percent);
    const std::vector<uint8_t> rgba = Render(number + "%");
    std::string error;
    if (!pictools::PngEncoder::Write(dir / (number + "p.png"), kWidth, kHeight, 4, rgba.data(), error)) {
      std::fprintf(stderr, "percentpics: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
