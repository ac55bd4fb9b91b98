#pragma once
// Where the line runs: the turn points of a beat map laid out on the ground plane. The line
// leaves the origin heading along the first direction when the music starts and covers
// speed x 5 units a second, so each turn of the beat map lands on the track at the music time
// it is meant for.
#include <optional>
#include <string>
#include <vector>

#include "tools/levelbuilder/BeatMapFile.h"
#include "tools/levelbuilder/Theme.h"

namespace levelbuilder {

struct Point2 {
  double x = 0;
  double z = 0;
};

class TrackLayout {
 public:
  struct Segment {
    Point2 from;
    Point2 to;
    double startTime = 0;
    double endTime = 0;
    int heading = 0;  // 0: the first direction, 1: the second
  };
  struct Pose {
    Point2 at;
    int heading = 0;
    size_t segment = 0;
  };

  // None, with `error` naming the beat map (`label`) and the turn, when the beat map cannot be
  // laid: turns too close for the line, a last turn after the last beat, a track that crosses
  // itself.
  static std::optional<TrackLayout> Lay(const BeatMapFile& beats, const Theme& theme, const std::string& label,
                                        std::string& error);

  double LineSpeed() const { return lineSpeed_; }
  double EndTime() const { return endTime_; }
  const std::vector<Segment>& Segments() const { return segments_; }
  // Segment i ends at turn i (the last one ends at the end gate).
  size_t TurnCount() const { return segments_.empty() ? 0 : segments_.size() - 1; }
  Pose At(double time) const;
  Point2 Direction(int heading) const;
  double Yaw(int heading) const { return yaws_[heading]; }
  // Smallest distance in the ground plane from `p` to the line's path.
  double DistanceToPath(Point2 p) const;

 private:
  double lineSpeed_ = 0;
  double endTime_ = 0;
  double yaws_[2] = {0, 90};
  std::vector<Segment> segments_;
};

double SegmentDistance(Point2 a, Point2 b, Point2 c, Point2 d);
double PointSegmentDistance(Point2 p, Point2 a, Point2 b);

}  // namespace levelbuilder
