/*
 * Lays the turns of a beat map out as straight runs on the ground plane and answers questions
 * about the result. Lay walks the turns once, switching between two headings and turning the time
 * between turns into length, then compares the runs pairwise so that the floors keep apart. Any
 * refusal gives an error and no layout. At and DistanceToPath only read the finished segments, of
 * which Lay leaves at least one.
 */
#include "tools/levelbuilder/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace levelbuilder {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A turn this close to the music's start is the run's start itself.
constexpr double kStartTurn = 1e-6;

// Trims trailing zeros: 2.500 becomes "2.5" and 3.000 becomes "3". It needs at least one digit
// after the point, or the zeros of a whole number such as 10 would be trimmed too.
std::string Fixed(double v, int digits = 3) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// The sign tells on which side of the line a-b the point c lies; zero means on the line.
double Cross(Point2 a, Point2 b, Point2 c) {
  return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

}  // namespace

double PointSegmentDistance(Point2 p, Point2 a, Point2 b) {
  const double dx = b.x - a.x, dz = b.z - a.z;
  const double len2 = dx * dx + dz * dz;
  // t is the place of the nearest point along a-b, clamped to the ends. For p (3, 6), a (0, 0) and
  // b (0, 2) it is 12 / 4 = 3, clamped to 1, so the distance is taken to b: 5. A segment without
  // length counts as the point a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = a.x + t * dx - p.x, qz = a.z + t * dz - p.z;
  return std::sqrt(qx * qx + qz * qz);
}

double SegmentDistance(Point2 a, Point2 b, Point2 c, Point2 d) {
  const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  // Only a true crossing passes these strict tests. Segments that touch or lie on one line give a
  // zero product and fall through to the end point distances, which are 0 where they touch.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                   PointSegmentDistance(d, a, b)});
}

Point2 TrackLayout::Direction(int heading) const {
  // Yaw 0 points along +z and yaw 90 along +x.
  const double r = yaws_[heading] * kPi / 180;
  return {std::sin(r), std::cos(r)};
}

std::optional<TrackLayout> TrackLayout::Lay(const BeatMapFile& beats, const Theme& theme, const std::string& label,
                                            std::string& error) {
  TrackLayout l;
  l.lineSpeed_ = theme.speed * 5;
  l.yaws_[0] = theme.directions[0];
  l.yaws_[1] = theme.directions[1];
  // The beat list must not be empty here.
  l.endTime_ = beats.beats.back();
  const double width = theme.trackWidth;

  std::vector<const BeatMapFile::Turn*> turns;
  for (const auto& t : beats.turns)
    if (t.time > kStartTurn) turns.push_back(&t);

  Point2 at{0, 0};
  double time = 0;
  int heading = 0;
  // Numbers start at 1 and count only the turns kept above, so a turn at the music's start is not
  // counted.
  auto name = [&](size_t i) {
    const auto& t = *turns[i];
    return "turn " + std::to_string(i + 1) + " (music time " + Fixed(t.time, 6) + " s, beat " + Fixed(t.beat) + ")";
  };
  // One pass more than there are turns: the last run leads from the last turn to the last beat.
  for (size_t i = 0; i <= turns.size(); ++i) {
    const bool last = i == turns.size();
    const double next = last ? l.endTime_ : turns[i]->time;
    // Two turns at one time give length 0 and turns out of order a negative one, so the width test
    // below refuses both.
    const double length = (next - time) * l.lineSpeed_;
    if (last && next <= time) {
      error = label + ": " + name(i - 1) + " is not before the last beat (" + Fixed(l.endTime_, 6) +
              " s), where the end gate stands";
      return std::nullopt;
    }
    // A shorter run would merge the corners' floors, and the wall of one corner would stand in
    // the way of the next.
    if (!last && length < width) {
      error = label + ": " + name(i) + " comes " + Fixed(next - time, 6) + " s after the " +
              (i == 0 ? std::string("start") : "previous turn") + ": the line covers only " + Fixed(length) +
              " units in that time at speed " + Fixed(theme.speed) + ", less than the track's width of " +
              Fixed(width) + " units";
      return std::nullopt;
    }
    const Point2 d = l.Direction(heading);
    Segment s;
    s.from = at;
    s.to = {at.x + d.x * length, at.z + d.z * length};
    s.startTime = time;
    s.endTime = next;
    s.heading = heading;
    l.segments_.push_back(s);
    at = s.to;
    time = next;
    heading = 1 - heading;
  }

  // Neighbouring segments meet at a corner; any other pair must keep a floor's width apart.
  const auto& segs = l.segments_;
  for (size_t j = 2; j < segs.size(); ++j) {
    for (size_t i = 0; i + 1 < j; ++i) {
      // With a width of 2, runs two apart need a gap of 2, less a hair for rounding, and runs
      // further apart need 2.5.
      const double gap = SegmentDistance(segs[i].from, segs[i].to, segs[j].from, segs[j].to);
      // Runs two apart are held apart by the run between them, already as long as the width.
      const double needed = j == i + 2 ? width - 1e-9 : width + 0.5;
      if (gap < needed) {
        auto after = [&](size_t k) { return k == 0 ? std::string("the start") : name(k - 1); };
        error = label + ": the track crosses itself: the run after " + after(j) + " comes within " + Fixed(gap) +
                " units of the run after " + after(i);
        return std::nullopt;
      }
    }
  }
  return l;
}

// At the exact time of a turn the pose is already on the next run. Times before the start or past
// the end carry on straight along the first or last run. At speed 2 with a turn at 1 s and yaws 0
// and 90, time 1.5 gives (5, 10).
TrackLayout::Pose TrackLayout::At(double time) const {
  size_t i = 0;
  while (i + 1 < segments_.size() && time >= segments_[i].endTime) ++i;
  const Segment& s = segments_[i];
  const Point2 d = Direction(s.heading);
  const double run = (time - s.startTime) * lineSpeed_;
  return {{s.from.x + d.x * run, s.from.z + d.z * run}, s.heading, i};
}

double TrackLayout::DistanceToPath(Point2 p) const {
  double best = 1e300;
  for (const Segment& s : segments_) best = std::min(best, PointSegmentDistance(p, s.from, s.to));
  return best;
}

}  // namespace levelbuilder
