/*
 * Paints a level's cover and a wider, blurred background, both showing the moment shortly before
 * the line reaches the middle crown. CoverPainter::Paint places the level's objects and hands them
 * to a ScenePainter, which works out the colours of that moment once and can then paint through
 * different views. Each layer projects ground points to pixels with View::ToPx, gathers shapes
 * into coverage masks and paints them over the layers before it. Random scatter is seeded from the
 * theme, so the same level scatters the same way on every run. Write saves both pictures as PNG
 * files.
 */
#include "tools/coverpics/CoverPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace coverpics {
namespace {

using levelbuilder::LevelBuilder;
using levelbuilder::Point2;
using levelbuilder::Theme;
using levelbuilder::TrackLayout;

constexpr double kPi = 3.14159265358979323846;
// Picture pixels a unit of height lifts a point, per pixel of ground scale.
constexpr double kLift = 0.45;
// The cover shows the line this long before it reaches the middle crown.
constexpr double kLead = 1.2;
// Pixels per ground unit in the finished picture; the smaller background value shows more of the
// level for the same width.
constexpr double kCoverScale = 8.5;
constexpr double kBackgroundScale = 4.5;

Rgb Col(const levelbuilder::Rgba& c) {
  return {c[0], c[1], c[2]};
}

Rgb Clamp(Rgb c) {
  for (double& v : c) v = std::clamp(v, 0.0, 1.0);
  return c;
}

Rgb Lighter(const Rgb& c, double t) {
  return Mix(c, {1, 1, 1}, t);
}

// The weights add up to 1, so white gives 1. Track compares the result with 0.35 and 0.5 to choose
// its shading.
double Luminance(const Rgb& c) {
  return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// Small deterministic random numbers (splitmix64): the same seed scatters the same pieces.
class Dice {
 public:
  explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits and divides by 2^53, which a double holds exactly, so the result is at
    // least 0 and below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
  }
  // Uses up one number even when a equals b, so the sequence depends on the calls made and not on
  // the ranges.
  double Range(double a, double b) { return a + (b - a) * Next(); }

 private:
  uint64_t state_;
};

Point2 Along(const TrackLayout& l, Point2 p, int heading, double by) {
  const Point2 d = l.Direction(heading);
  return {p.x + d.x * by, p.z + d.z * by};
}

// Moves to the right of the heading, or to the left when by is negative: direction (0, 1) gives an
// offset of (by, 0), and (1, 0) gives (0, -by).
Point2 Aside(const TrackLayout& l, Point2 p, int heading, double by) {
  const Point2 d = l.Direction(heading);
  return {p.x + d.z * by, p.z - d.x * by};
}

// The middle crown: the cover looks at the line on its way there.
double MiddleCrownTime(const LevelBuilder::Placements& placements) {
  const auto& crowns = placements.crownTimes;
  // With an even count this is the later of the two middle crowns: 4 crowns give index 2. Without
  // crowns the start of the level stands in.
  return crowns.empty() ? 0 : crowns[crowns.size() / 2];
}

// The level's colours at one moment of the run: the mood of the section playing, and the track
// and decoration colours the sections so far have set.
struct Moment {
  Rgb fog, light, track, decoration;
  double lightIntensity = 1;
  double shadowStrength = 0.5;
  double lightYaw = 0;
  double lightPitch = 50;
};

Moment MomentAt(const Theme& theme, const levelbuilder::BeatMapFile& beats, double time) {
  Moment m;
  m.track = Col(theme.trackColor);
  m.decoration = Col(theme.decorationColor);
  const levelbuilder::Mood* mood = &theme.base;
  for (size_t i = 0; i < beats.sections.size(); ++i) {
    const auto& section = beats.sections[i];
    // Stops at the first section still to come, so sections must be sorted by start. With starts
    // 0, 10 and 20, time 15 ends on the mood of the second.
    if (section.start > time) break;
    mood = &theme.MoodOf(section.name);
    // The first section keeps the theme's own track and decoration colours. Later ones replace
    // them only where their mood sets one, so a colour carries on until another section changes
    // it.
    if (i == 0) continue;
    if (mood->trackColor) m.track = Col(*mood->trackColor);
    if (mood->decorationColor) m.decoration = Col(*mood->decorationColor);
  }
  m.fog = Col(mood->fogColor);
  m.light = Col(mood->lightColor);
  m.lightIntensity = mood->lightIntensity;
  m.shadowStrength = mood->shadowStrength;
  m.lightPitch = mood->lightRotation[0];
  m.lightYaw = mood->lightRotation[1];
  return m;
}

// Paints one moment of a level in layers. The theme, layout and placements are held by reference
// and must outlive the painter. The helpers read view_, which Paint sets first, so a layer cannot
// be drawn on its own before that.
class ScenePainter {
 public:
  ScenePainter(const Theme& theme, const levelbuilder::BeatMapFile& beats, const TrackLayout& layout,
               const LevelBuilder::Placements& placements, double now)
      : theme_(theme), layout_(layout), placements_(placements), now_(now), m_(MomentAt(theme, beats, now)) {}

  void Paint(Canvas& canvas, const View& view) {
    view_ = view;
    // The order of these calls is the only depth there is: each layer covers what was painted
    // before it, from the sky up to the darkened edges.
    Sky(canvas);
    if (theme_.decorationStyle == "asteroids" || theme_.below == "void") Stars(canvas);
    Decoration(canvas);
    Track(canvas);
    Line(canvas);
    Diamonds(canvas);
    CrownIcons(canvas);
    Gate(canvas);
    Vignette(canvas);
  }

 private:
  double S() const { return view_.scale; }
  Px P(Point2 p, double lift = 0) const { return view_.ToPx(p, lift); }
  Coverage Mask(const Shape& shape) const {
    Coverage c(view_.width, view_.height);
    c.Add(shape);
    return c;
  }
  // A floor-like box from a to b along the ground, its top at `top` and its bottom at `bottom`.
  Primitive Top(Point2 a, Point2 b, double halfWidth, double top) const {
    return Primitive::Band(P(a, top), P(b, top), halfWidth * S());
  }
  // The height becomes pixels through the scale and kLift: a gate post 4 units high at scale 8.5
  // drops 4 * 8.5 * 0.45 = 15.3 pixels.
  Primitive Body(Point2 a, Point2 b, double halfWidth, double top, double bottom) const {
    return Top(a, b, halfWidth, top).Dropped((top - bottom) * S() * kLift);
  }
  // Tests the point on the ground without its lift, so the margin, in ground units, has to cover
  // the object's size and height.
  bool Visible(Point2 p, double margin) const {
    const Px q = P(p);
    const double m = margin * S();
    return q.x > -m && q.y > -m && q.x < view_.width + m && q.y < view_.height + m;
  }
  // Shadows fall away from the sun, a little more the lower it stands.
  void ShadowOffset(double height, int& dx, int& dy) const {
    const double yaw = m_.lightYaw * kPi / 180;
    // At pitch 50, yaw 0, height 1.6 and scale 8.5 the reach is 13.6 * 0.839 = 11.4 pixels. The
    // height's own lift of 6.1 is taken back, so dy is -5 and the shadow falls up the picture. The
    // limits keep a very low sun from stretching it further than 1.5 heights.
    const double reach = height * S() * std::clamp(1 / std::tan(std::max(m_.lightPitch, 20.0) * kPi / 180), 0.3, 1.5);
    dx = static_cast<int>(std::lround(std::sin(yaw) * reach));
    dy = static_cast<int>(std::lround(std::cos(yaw) * reach * -1 + height * S() * kLift));
  }
  // Darkens, then moves a quarter of the amount towards the ambient colour: 0.4 leaves 60% of the
  // colour, mixed with 10% ambient.
  Rgb Shade(const Rgb& c, double amount) const {
    return Clamp(Mix(Scale(c, 1 - amount), Col(theme_.ambientColor), amount * 0.25));
  }
  Rgb Lit(const Rgb& c) const {
    // White light at intensity 1 leaves a colour unchanged. A light channel of 0 still keeps 80%
    // of it, so strongly tinted moods do not swallow the level's colours.
    const double k = std::clamp(0.85 + 0.15 * m_.lightIntensity, 0.8, 1.05);
    return Clamp({c[0] * k * (0.8 + 0.2 * m_.light[0]), c[1] * k * (0.8 + 0.2 * m_.light[1]),
                  c[2] * k * (0.8 + 0.2 * m_.light[2])});
  }

  void Sky(Canvas& c) const {
    const Rgb top = Col(theme_.skyTop), horizon = Col(theme_.skyHorizon), bottom = Col(theme_.skyBottom);
    const double w = c.Width(), h = c.Height();
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) {
        const double u = (x + 0.5) / w, v = (y + 0.5) / h;
        // The gradient runs mostly downwards with a slight slant to the right, from skyTop through
        // the fog colour at 0.5 to skyHorizon.
        const double t = std::clamp(0.3 * u + 0.7 * v, 0.0, 1.0);
        Rgb col = t < 0.5 ? Mix(top, m_.fog, t * 2) : Mix(m_.fog, horizon, (t - 0.5) * 2);
        const double dx = (u - 0.5) * 2, dy = (v - 0.5) * 2;
        // Distance from the middle, 0 there and 1 in the corners whatever the picture's shape. The
        // middle is then lightened by up to 35% and the corners drawn up to half way to skyBottom.
        const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0));
        col = Mix(col, Lighter(m_.fog, 0.25), 0.35 * (1 - d) * (1 - d));
        col = Mix(col, bottom, 0.5 * d * d);
        c.Set(x, y, col);
      }
  }

  void Stars(Canvas& c) const {
    // A separate seed keeps the stars from using up the decoration's random numbers.
    Dice dice(theme_.decorationSeed * 7919u + 5);
    const int count = c.Width() * c.Height() / 900;
    Shape dim, bright;
    for (int i = 0; i < count; ++i) {
      // Braces fix the order, x drawn before y. As plain function arguments the two draws could
      // swap between compilers and give other pictures.
      const Px at{dice.Range(0, c.Width()), dice.Range(0, c.Height())};
      const double r = dice.Range(0.35, 1.0) * std::max(1.0, c.Width() / 512.0);
      (dice.Next() < 0.8 ? dim : bright).push_back(Primitive::Disc(at, r));
    }
    const Rgb tint = Lighter(Col(theme_.skyHorizon), 0.85);
    c.Paint(Mask(dim), tint, 0.35);
    // The mask is painted sharp first and then blurred in place for the glow, so these steps
    // cannot change places.
    Coverage b = Mask(bright);
    c.Paint(b, tint, 0.85);
    b.Blur(1.5);
    c.Glow(b, tint, 0.5);
  }

  void Decoration(Canvas& c) const {
    if (theme_.decorationStyle == "none") return;
    Dice dice(theme_.decorationSeed);
    const double h = theme_.trackWidth / 2;
    Shape tops, bodies, shadows, shine;
    const bool asteroids = theme_.decorationStyle == "asteroids", rocks = theme_.decorationStyle == "rocks";
    for (const auto& s : layout_.Segments()) {
      const double length = std::hypot(s.to.x - s.from.x, s.to.z - s.from.z);
      // Walks along the segment in uneven steps of 0.6 to 1.4 times the spacing, which must be
      // above zero for the walk to advance.
      for (double along = dice.Range(0, theme_.decorationSpacing); along < length;
           along += theme_.decorationSpacing * dice.Range(0.6, 1.4)) {
        // The order of these draws decides the whole scatter: adding, removing or moving one
        // changes the pieces that follow it.
        const double side = dice.Next() < 0.5 ? -1 : 1;
        const double size = dice.Range(theme_.decorationSize[0], theme_.decorationSize[1]);
        const double away = dice.Range(theme_.decorationDistance[0], theme_.decorationDistance[1]);
        const double height = dice.Range(theme_.decorationHeight[0], theme_.decorationHeight[1]);
        const double yaw = dice.Range(0, kPi / 2);
        const bool round = dice.Next() < 0.4;
        const Point2 at = Aside(layout_, Along(layout_, s.from, s.heading, along), s.heading, side * (h + away));
        // The distance is taken to the whole path and not just this segment, so a piece set beside
        // one run does not land on another that passes close by.
        if (!Visible(at, size + 12) || layout_.DistanceToPath(at) < h + size + 0.75) continue;
        // Tops stay below the track, so the track is always in front.
        const double top = asteroids ? std::min(height - 4, -0.6) : -theme_.trackThickness - 0.2;
        // Depth below the top is capped at 6 units: outside the asteroid style a height of 3 gives
        // 5, and 10 gives 6.
        const double bottom = top - std::min(asteroids ? size : height + 2, 6.0);
        const Px p = P(at, top);
        // Round asteroids have no side faces; a small bright disc towards the upper left makes
        // them look like balls.
        if (asteroids && round) {
          const Primitive disc = Primitive::Disc(p, size * 0.6 * S());
          tops.push_back(disc);
          shine.push_back(Primitive::Disc({p.x - size * 0.2 * S(), p.y - size * 0.2 * S()}, size * 0.22 * S()));
          shadows.push_back(disc.Moved(0, size * 0.3 * S()));
          continue;
        }
        std::vector<Px> outline;
        const int corners = rocks ? 6 : 4;
        for (int k = 0; k < corners; ++k) {
          const double a = yaw + 2 * kPi * k / corners;
          // 0.7071 is half the diagonal of a unit square, so a four-cornered piece gets sides as
          // long as its size. Rocks draw a new radius for each of their six corners.
          const double r = size * (rocks ? dice.Range(0.55, 0.8) : 0.7071 / (asteroids ? 1.2 : 1));
          outline.push_back({p.x + std::cos(a) * r * S() * (rocks ? 1.4 : 1), p.y + std::sin(a) * r * S()});
        }
        const Primitive face = Primitive::Polygon(outline);
        tops.push_back(face);
        bodies.push_back(face.Dropped((top - bottom) * S() * kLift));
        shadows.push_back(face.Dropped((top - bottom) * S() * kLift + size * 0.6 * S()));
      }
    }
    Coverage shadow = Mask(shadows);
    // Blur widths follow the scale, so softness stays the same in ground units: 10.2 pixels on the
    // cover and 2.7 on the half-size background.
    shadow.Blur(1.2 * S());
    c.Paint(shadow, Scale(Col(theme_.skyBottom), 0.4), 0.35);
    const Rgb colour = Lit(m_.decoration);
    c.Paint(Mask(bodies), Shade(colour, 0.45));
    Coverage top = Mask(tops);
    c.Paint(top, colour);
    c.Paint(Mask(shine), Lighter(colour, 0.45), 0.8);
    if (theme_.decorationEmission) {
      top.Blur(0.8 * S());
      c.Glow(top, Col(*theme_.decorationEmission), 0.5);
    }
  }

  void Track(Canvas& c) const {
    const auto& segs = layout_.Segments();
    const double w = theme_.trackWidth, h = w / 2, t = theme_.trackThickness;
    Shape tops, bodies, walls, wallTops;
    std::vector<Rgb> fieldColours;
    for (const auto& f : theme_.tapFieldColors) fieldColours.push_back(Col(f));
    std::vector<Shape> fieldShapes(fieldColours.size());
    for (size_t i = 0; i < segs.size(); ++i) {
      const auto& s = segs[i];
      // Runs reach half a track width past their corners so that two of them meet in a full
      // square. The first begins a lead-in earlier and the last continues beyond the end of the
      // path.
      const double back = i == 0 ? theme_.leadIn : h;
      const double ahead = i + 1 == segs.size() ? layout_.LineSpeed() * 4 : h;
      const Point2 a = Along(layout_, s.from, s.heading, -back), b = Along(layout_, s.to, s.heading, ahead);
      // A long run can cross the picture with both ends outside it, so its own length is part of
      // the margin.
      const double reach = std::hypot(b.x - a.x, b.z - a.z) + 20;
      if (!Visible(a, reach) && !Visible(b, reach)) continue;
      tops.push_back(Top(a, b, h, 0));
      bodies.push_back(Body(a, b, h, 0, -t));
      if (i + 1 == segs.size()) continue;
      // A wall stands just past each corner, one unit deep and as wide as the track, where the
      // line would run on if it did not turn. The last run has no corner and so no wall.
      const Point2 w0 = Along(layout_, s.to, s.heading, h), w1 = Along(layout_, s.to, s.heading, h + 1);
      walls.push_back(Body(w0, w1, h, theme_.wallHeight, -t));
      wallTops.push_back(Top(w0, w1, h, theme_.wallHeight));
      // Themes without tap field colours get no frames, which also keeps the modulo below from
      // dividing by zero.
      if (!fieldShapes.empty()) {
        // The tap field's frame on the corner.
        Shape& f = fieldShapes[i % fieldShapes.size()];
        const double r = h * 0.78, e = 0.16;
        // Headings are taken to be 0 or 1, so 1 - heading is the other direction. Each of the four
        // bars is lengthened by e at both ends to close the frame's corners.
        const int d0 = s.heading, d1 = 1 - s.heading;
        const Point2 c0 = s.to;
        const Point2 n = Along(layout_, c0, d0, r), so = Along(layout_, c0, d0, -r);
        const Point2 ea = Along(layout_, c0, d1, r), we = Along(layout_, c0, d1, -r);
        f.push_back(Top(Along(layout_, n, d1, -r - e), Along(layout_, n, d1, r + e), e, 0.01));
        f.push_back(Top(Along(layout_, so, d1, -r - e), Along(layout_, so, d1, r + e), e, 0.01));
        f.push_back(Top(Along(layout_, ea, d0, -r - e), Along(layout_, ea, d0, r + e), e, 0.01));
        f.push_back(Top(Along(layout_, we, d0, -r - e), Along(layout_, we, d0, r + e), e, 0.01));
      }
    }
    int dx = 0, dy = 0;
    ShadowOffset(1.6, dx, dy);
    Coverage shadow = Mask(bodies);
    shadow.Blur(0.9 * S());
    // The shadow goes down before any part of the track, so only what sticks out beyond the track
    // stays visible. A shadow strength of 0.5 gives an opacity of 0.475.
    c.Paint(shadow, Scale(Col(theme_.skyBottom), 0.35), 0.25 + 0.45 * m_.shadowStrength, dx, dy);

    const Rgb track = Lit(m_.track);
    Coverage top = Mask(tops);
    if (Luminance(track) < 0.35) {
      // A dark track on a dark sky: a faint halo and a lighter top keep it readable.
      Coverage halo = top;
      // Blur changes the mask it is called on, so the halo is a copy and top stays sharp for the
      // painting below.
      halo.Blur(1.2 * S());
      c.Glow(halo, Lighter(track, 0.3), 0.35);
    }
    c.Paint(Mask(bodies), Shade(track, Luminance(track) > 0.5 ? 0.3 : 0.45));
    c.Paint(top, Luminance(track) < 0.35 ? Lighter(track, 0.12) : track);
    for (size_t k = 0; k < fieldShapes.size(); ++k) c.Paint(Mask(fieldShapes[k]), fieldColours[k], 0.8);

    const Rgb wall = Lit(Col(theme_.wallColor));
    c.Paint(Mask(walls), Shade(wall, 0.35));
    Coverage wallTop = Mask(wallTops);
    c.Paint(wallTop, wall);
    if (theme_.wallEmission) {
      Coverage glow = Mask(walls);
      glow.Blur(1.0 * S());
      c.Glow(glow, Col(*theme_.wallEmission), 0.6);
    }
  }

  void Line(Canvas& c) const {
    // The tail begins three picture widths of travel back, but not before the start. At scale 8.5
    // a picture 510 pixels wide spans 60 units, so that is 180 units along the path.
    const double from = std::max(0.0, now_ - 3 * view_.width / S() / layout_.LineSpeed());
    Shape tops, bodies;
    const double hw = 0.5;
    for (const auto& s : layout_.Segments()) {
      if (s.endTime <= from || s.startTime >= now_) continue;
      const Point2 a = layout_.At(std::max(from, s.startTime)).at;
      // Finished runs end on their corner, while the run in progress is cut at the line's present
      // position.
      const Point2 b = s.endTime <= now_ ? s.to : layout_.At(now_).at;
      // Square ends, so the runs of the tail meet at full corners.
      const Point2 a1 = Along(layout_, a, s.heading, -hw), b1 = Along(layout_, b, s.heading, hw);
      tops.push_back(Top(a1, b1, hw, 1));
      bodies.push_back(Body(a1, b1, hw, 1, 0));
    }
    // The line's colour skips Lit, so it looks the same in dark and bright moods.
    const Rgb line = Col(theme_.lineColor);
    int dx = 0, dy = 0;
    ShadowOffset(1, dx, dy);
    Coverage shadow = Mask(bodies);
    shadow.Blur(0.5 * S());
    c.Paint(shadow, Scale(m_.track, 0.35), 0.45, dx, dy);
    c.Paint(Mask(bodies), Shade(line, 0.35));
    Coverage top = Mask(tops);
    c.Paint(top, Lighter(line, 0.15));
    top.Blur(1.2 * S());
    c.Glow(top, line, 0.45);
  }

  void Diamonds(Canvas& c) const {
    Shape bodies, lit;
    for (double t : placements_.diamondTimes) {
      if (t <= now_) continue;  // the line has taken it
      const Point2 at = layout_.At(t).at;
      if (!Visible(at, 4)) continue;
      const Px p = P(at, 1.1);
      const double r = 0.95 * S();
      bodies.push_back(
          Primitive::Polygon({{p.x, p.y - r * 1.25}, {p.x + r, p.y}, {p.x, p.y + r * 1.25}, {p.x - r, p.y}}));
      // Only the left half of the diamond, painted lighter over the shaded whole to suggest a
      // facet.
      lit.push_back(Primitive::Polygon({{p.x, p.y - r * 1.25}, {p.x, p.y + r * 1.25}, {p.x - r, p.y}}));
    }
    const Rgb d = Col(theme_.diamondColor);
    Coverage body = Mask(bodies);
    c.Paint(body, Shade(d, 0.3));
    c.Paint(Mask(lit), Lighter(d, 0.35));
    body.Blur(1.0 * S());
    c.Glow(body, d, 0.55);
  }

  void CrownIcons(Canvas& c) const {
    Shape crown, outline;
    // Crowns already passed are drawn too, unlike diamonds.
    for (const double t : placements_.crownTimes) {
      const TrackLayout::Pose pose = layout_.At(t);
      if (!Visible(pose.at, 6)) continue;
      const Px p = P(pose.at, 2.2);
      // The outline is the same crown a little larger behind it.
      for (Shape* shape : {&outline, &crown}) {
        const double s = (shape == &outline ? 3.6 : 3.2) * S();
        const double lift = shape == &outline ? 0.04 : 0;
        // Maps crown coordinates, one unit wide with y pointing up, to pixels. In ground units the
        // outline's bottom lies at (-0.35 + 0.04) * 3.6 = -1.116 and the crown's at -0.35 * 3.2 =
        // -1.12, so the rim shows at the sides and top but hardly below.
        auto q = [&](double x, double y) { return Px{p.x + x * s, p.y - (y + lift) * s}; };
        shape->push_back(Primitive::Polygon({q(-0.5, -0.35), q(0.5, -0.35), q(0.5, -0.05), q(-0.5, -0.05)}));
        // The three points start at -0.06, a little inside the band that ends at -0.05, so no gap
        // opens between them.
        shape->push_back(Primitive::Polygon({q(-0.5, -0.06), q(-0.1, -0.06), q(-0.5, 0.32)}));
        shape->push_back(Primitive::Polygon({q(0.5, -0.06), q(0.1, -0.06), q(0.5, 0.32)}));
        shape->push_back(Primitive::Polygon({q(-0.28, -0.06), q(0.28, -0.06), q(0, 0.42)}));
        for (const Px tip : {q(-0.5, 0.32), q(0.5, 0.32), q(0, 0.42)}) shape->push_back(Primitive::Disc(tip, 0.08 * s));
      }
    }
    if (crown.empty()) return;
    const Rgb gold = Col(theme_.gateColor);
    const Rgb dark = Luminance(gold) > 0.5 ? Scale(gold, 0.3) : Lighter(gold, 0.7);
    Coverage mask = Mask(crown);
    Coverage halo = mask;
    halo.Blur(1.4 * S());
    // The blurred crown serves twice: here dark and moved down as a shadow, 12 pixels at scale
    // 8.5, and at the end in gold as a glow.
    c.Paint(halo, Scale(m_.track, 0.2), 0.5, 0, static_cast<int>(std::lround(1.6 * S() * kLift * 2)));
    c.Paint(Mask(outline), dark, 0.9);
    c.Paint(mask, gold);
    c.Glow(halo, gold, 0.8);
  }

  void Gate(Canvas& c) const {
    // The layout must have at least one segment.
    const auto& last = layout_.Segments().back();
    if (!Visible(last.to, 8)) return;
    const double w = theme_.trackWidth;
    Shape bodies, tops;
    for (int side = -1; side <= 1; side += 2) {
      // Posts are 0.6 wide and centred 0.4 outside the track's edge, which leaves a gap of 0.1. On
      // a track 4 wide they stand from 2.1 to 2.7 on either side.
      const Point2 post = Aside(layout_, last.to, last.heading, side * (w / 2 + 0.4));
      const Point2 a = Along(layout_, post, last.heading, -0.3), b = Along(layout_, post, last.heading, 0.3);
      bodies.push_back(Body(a, b, 0.3, 4, 0));
      tops.push_back(Top(a, b, 0.3, 4));
    }
    const Point2 a = Along(layout_, last.to, last.heading, -0.15), b = Along(layout_, last.to, last.heading, 0.15);
    bodies.push_back(Body(a, b, w / 2, 3, 0));
    tops.push_back(Top(a, b, w / 2, 3));
    const Rgb gate = Col(theme_.gateColor);
    Coverage body = Mask(bodies);
    c.Paint(body, Shade(gate, 0.35));
    c.Paint(Mask(tops), gate);
    body.Blur(1.2 * S());
    c.Glow(body, gate, 0.5);
  }

  void Vignette(Canvas& c) const {
    const Rgb edge = Scale(Col(theme_.skyBottom), 0.6);
    for (int y = 0; y < c.Height(); ++y)
      for (int x = 0; x < c.Width(); ++x) {
        const double dx = (x + 0.5) / c.Width() * 2 - 1, dy = (y + 0.5) / c.Height() * 2 - 1;
        // This is the squared distance, 1 in the corners and 0.5 at the middle of a side. Squared
        // again below, it darkens the corners by up to 35% but the middle of a side by only about
        // 9%.
        const double d = std::clamp((dx * dx + dy * dy) / 2, 0.0, 1.0);
        c.Set(x, y, Mix(c.At(x, y), edge, 0.35 * d * d));
      }
  }

  const Theme& theme_;
  const TrackLayout& layout_;
  const LevelBuilder::Placements& placements_;
  double now_;
  Moment m_;
  View view_;
};

// Soft out-of-focus lights in the level's colours.
void Bokeh(Canvas& c, const Theme& theme) {
  const Rgb colours[] = {Col(theme.lineColor), Col(theme.diamondColor), Col(theme.gateColor),
                         Lighter(Col(theme.base.fogColor), 0.5)};
  Dice dice(theme.decorationSeed * 31u + 7);
  for (const Rgb& colour : colours) {
    Shape discs;
    for (int i = 0; i < 2; ++i) {
      // Radius and position follow the picture's width and height, so the lights keep their look
      // at any background size.
      const double r = dice.Range(0.03, 0.08) * c.Width();
      discs.push_back(Primitive::Disc({dice.Range(0, c.Width()), dice.Range(0, c.Height())}, r));
    }
    Coverage mask(c.Width(), c.Height());
    mask.Add(discs);
    mask.Blur(c.Width() / 200.0);
    c.Glow(mask, colour, dice.Range(0.06, 0.13));
  }
}

}  // namespace

Px View::ToPx(Point2 p, double lift) const {
  // Ground z grows upwards while pixel rows grow downwards, hence the minus signs. In a 512 x 512
  // view at scale 8.5, a point 10 units right of the centre and 2 high lands at (341, 248.35).
  return {width / 2.0 + (p.x - centreX) * scale, height / 2.0 - (p.z - centreZ) * scale - lift * scale * kLift};
}

double CoverPainter::CoverTime(const LevelBuilder::Placements& placements) {
  // A crown earlier than the lead, or no crown at all, gives the start of the level.
  return std::max(0.0, MiddleCrownTime(placements) - kLead);
}

View CoverPainter::CoverView(const TrackLayout& layout, const LevelBuilder::Placements& placements) {
  // Centres on the crown itself and not on the line, which is still on its way there at the
  // cover's time.
  const Point2 at = layout.At(MiddleCrownTime(placements)).at;
  return {at.x, at.z, kCoverScale, CoverSize, CoverSize};
}

CoverPainter::Pictures CoverPainter::Paint(const Theme& theme, const levelbuilder::BeatMapFile& beats,
                                           const TrackLayout& layout) {
  const LevelBuilder::Placements placements = LevelBuilder::Place(beats, theme, layout);
  Pictures out;
  ScenePainter scene(theme, beats, layout, placements, CoverTime(placements));
  scene.Paint(out.cover, CoverView(layout, placements));

  // The background is the same moment seen wider, painted at half size and blurred soft.
  View wide = CoverView(layout, placements);
  // Size and scale are both halved, so the small canvas shows the same stretch of ground as a
  // full-size one at kBackgroundScale.
  wide.width = BackgroundWidth / 2;
  wide.height = BackgroundHeight / 2;
  wide.scale = kBackgroundScale / 2;
  Canvas half(wide.width, wide.height);
  scene.Paint(half, wide);
  // Blurring by 6 before doubling the size looks like about 12 afterwards, with a quarter of the
  // pixels to paint. The second blur smooths the traces of the enlargement.
  half.Blur(6);
  out.background = half.Resized(BackgroundWidth, BackgroundHeight);
  out.background.Blur(2);
  // Added after both blurs, so the discs keep their own softer or sharper edge.
  Bokeh(out.background, theme);
  return out;
}

bool CoverPainter::Write(const Pictures& pictures, const std::string& levelKey, const std::filesystem::path& dir) {
  const engine::Logger log("coverpics");
  std::error_code ec;
  // The error code only stops an exception. If the directory cannot be made, the write below fails
  // and is logged with the file's name.
  std::filesystem::create_directories(dir, ec);
  for (const auto& [name, canvas] :
       {std::pair{CoverName(levelKey), &pictures.cover}, std::pair{BackgroundName(levelKey), &pictures.background}}) {
    const std::filesystem::path file = dir / (name + ".png");
    if (!canvas->WritePng(file)) {
      log.Error(file.string() + ": cannot be written");
      // Stops at the first failure, so a failed background leaves the cover already written.
      return false;
    }
  }
  return true;
}

}  // namespace coverpics
