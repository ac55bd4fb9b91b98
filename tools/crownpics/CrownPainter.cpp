#include "tools/crownpics/CrownPainter.h"

#include <algorithm>
#include <iterator>

#include "tools/common/PngEncoder.h"
#include "tools/common/Supersampler.h"

namespace crownpics {
namespace {

// Eight samples per pixel along each axis: geometry is in sixteenths of a pixel, so every sample
// lies on an odd coordinate and never on a vertex's row.
constexpr pictools::Supersampler kSampler(8);
constexpr int kSub = kSampler.Sub();
constexpr int kGrid = CrownPainter::Size * kSub;
// The crown is drawn on a 256 x 256 grid; one step of it is kStep sixteenths of a pixel.
constexpr int kDesign = 256;
constexpr int64_t kStep = 16 * CrownPainter::Size / kDesign;
static_assert(kStep % 2 == 0, "vertices must stay off the samples' rows");

struct Point {
  int64_t x, y;
};

// The crown on the design grid (y down): a body whose top edge rises to five points, a ball on
// each point, and a band below it with a gap wide enough that the two outlines stay apart.
constexpr int kLift = 10;  // moves the drawing up to the middle of the square
constexpr int kBody[][2] = {{40, 180},  {40, 76},  {62, 128},  {84, 64},  {106, 128}, {128, 52},
                            {150, 128}, {172, 64}, {194, 128}, {216, 76}, {216, 180}};
constexpr int kBalls[][2] = {{40, 76}, {84, 64}, {128, 52}, {172, 64}, {216, 76}};
constexpr int kBallRadius = 12;
constexpr int kBand[][2] = {{36, 202}, {220, 202}, {220, 236}, {36, 236}};
// Half the outline's width; thick, so that it survives being drawn small.
constexpr int kStrokeRadius = 8;

Point P(int x, int y) {
  return {x * kStep, (y - kLift) * kStep};
}

std::vector<Point> Polygon(const int (*points)[2], size_t count) {
  std::vector<Point> out;
  for (size_t i = 0; i < count; ++i) out.push_back(P(points[i][0], points[i][1]));
  return out;
}

// Even-odd rule; q never lies on a vertex's row.
bool InPolygon(const std::vector<Point>& poly, Point q) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Point a = poly[j], b = poly[i];
    if ((a.y > q.y) == (b.y > q.y)) continue;
    // q lies left of the edge's crossing of its row.
    const int64_t lhs = (q.x - a.x) * (b.y - a.y), rhs = (q.y - a.y) * (b.x - a.x);
    if (b.y > a.y ? lhs < rhs : lhs > rhs) in = !in;
  }
  return in;
}

std::vector<uint8_t> Inside() {
  const std::vector<Point> body = Polygon(kBody, std::size(kBody));
  const std::vector<Point> band = Polygon(kBand, std::size(kBand));
  std::vector<Point> balls;
  for (const auto& b : kBalls) balls.push_back(P(b[0], b[1]));
  const int64_t r2 = kBallRadius * kStep * kBallRadius * kStep;
  std::vector<uint8_t> in(static_cast<size_t>(kGrid) * kGrid, 0);
  for (int sy = 0; sy < kGrid; ++sy)
    for (int sx = 0; sx < kGrid; ++sx) {
      const Point q{pictools::Supersampler::Position(sx), pictools::Supersampler::Position(sy)};
      bool inside = InPolygon(body, q) || InPolygon(band, q);
      for (size_t k = 0; k < balls.size() && !inside; ++k) {
        const int64_t dx = q.x - balls[k].x, dy = q.y - balls[k].y;
        inside = dx * dx + dy * dy <= r2;
      }
      in[static_cast<size_t>(sy) * kGrid + sx] = inside;
    }
  return in;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Squared distance, in samples, from every sample to the nearest sample where `feature` holds
// (exact Euclidean distance transform after Meijster, Roerdink and Hesselink; integers only).
std::vector<int64_t> SquaredDistance(const std::vector<uint8_t>& mask, bool feature) {
  const int n = kGrid;
  const int64_t inf = 4 * static_cast<int64_t>(n);
  std::vector<int64_t> g(static_cast<size_t>(n) * n);
  auto at = [](int x, int y) { return static_cast<size_t>(y) * kGrid + x; };
  for (int x = 0; x < n; ++x) {
    g[at(x, 0)] = (mask[at(x, 0)] != 0) == feature ? 0 : inf;
    for (int y = 1; y < n; ++y) g[at(x, y)] = (mask[at(x, y)] != 0) == feature ? 0 : std::min(inf, g[at(x, y - 1)] + 1);
    for (int y = n - 2; y >= 0; --y) g[at(x, y)] = std::min(g[at(x, y)], g[at(x, y + 1)] + 1);
  }
  std::vector<int64_t> out(g.size());
  std::vector<int> s(n), t(n);
  for (int y = 0; y < n; ++y) {
    const int64_t* row = &g[at(0, y)];
    auto f = [row](int64_t x, int i) { return (x - i) * (x - i) + row[i] * row[i]; };
    auto sep = [row](int i, int u) {
      return FloorDiv(static_cast<int64_t>(u) * u - static_cast<int64_t>(i) * i + row[u] * row[u] - row[i] * row[i],
                      2 * static_cast<int64_t>(u - i));
    };
    int q = 0;
    s[0] = 0;
    t[0] = 0;
    for (int u = 1; u < n; ++u) {
      while (q >= 0 && f(t[q], s[q]) > f(t[q], u)) --q;
      if (q < 0) {
        q = 0;
        s[0] = u;
      } else {
        const int64_t w = 1 + sep(s[q], u);
        if (w < n) {
          ++q;
          s[q] = u;
          t[q] = static_cast<int>(w);
        }
      }
    }
    for (int u = n - 1; u >= 0; --u) {
      out[at(u, y)] = f(u, s[q]);
      if (u == t[q]) --q;
    }
  }
  return out;
}

// White, with each pixel's share of samples as alpha.
Picture FromSamples(const std::vector<uint8_t>& on) {
  Picture p;
  p.width = p.height = CrownPainter::Size;
  p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 255);
  for (int py = 0; py < p.height; ++py)
    for (int px = 0; px < p.width; ++px) {
      const int covered =
          kSampler.Count(px, py, [&on](int i, int j) { return on[static_cast<size_t>(j) * kGrid + i] != 0; });
      p.rgba[(static_cast<size_t>(py) * p.width + px) * 4 + 3] = kSampler.Alpha(covered);
    }
  return p;
}

}  // namespace

CrownPainter::Pictures CrownPainter::Paint() {
  const std::vector<uint8_t> in = Inside();
  const std::vector<int64_t> toInside = SquaredDistance(in, true);
  const std::vector<int64_t> toOutside = SquaredDistance(in, false);
  // In samples.
  const int64_t stroke = kStrokeRadius * CrownPainter::Size * kSub / kDesign;
  // The fill slips a pixel under the outline: no seam shows, whichever of the two is drawn last.
  const int64_t inset = stroke - kSub;
  std::vector<uint8_t> outline(in.size()), filled(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const int64_t d2 = in[i] ? toOutside[i] : toInside[i];
    outline[i] = d2 <= stroke * stroke;
    filled[i] = in[i] && toOutside[i] > inset * inset;
  }
  return {FromSamples(outline), FromSamples(filled)};
}

std::string CrownPainter::Png(const Picture& picture) {
  return pictools::PngEncoder::Encode(picture.width, picture.height, 4, picture.rgba.data());
}

bool CrownPainter::Write(const Pictures& pictures, const std::filesystem::path& assets, std::string& error) {
  const std::filesystem::path dir = assets / Folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const auto& [name, picture] :
       {std::pair{OutlineName, &pictures.outline}, std::pair{FilledName, &pictures.filled}}) {
    const std::filesystem::path file = dir / (std::string(name) + ".png");
    if (!pictools::PngEncoder::Write(file, picture->width, picture->height, 4, picture->rgba.data(), error))
      return false;
  }
  return true;
}

}  // namespace crownpics
