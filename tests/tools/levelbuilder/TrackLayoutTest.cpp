// Laying beat maps: turn points at the line's travel, and the refusals of maps that cannot be laid.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/levelbuilder/TrackLayout.h"

namespace levelbuilder_test {
namespace {

using levelbuilder::BeatMapFile;
using levelbuilder::Theme;
using levelbuilder::TrackLayout;

// A map at 120 BPM whose last beat falls on `end`, with the music running one beat longer. By
// default that gives beats at 0, 0.5 and so on to 10, and a music length of 10.5.
BeatMapFile Map(std::vector<double> turns, double end = 10) {
  BeatMapFile m;
  m.name = "Test";
  m.tempo = 120;
  m.beatLength = 0.5;
  m.musicLength = end + 0.5;
  m.sections = {{"intro", 0, m.musicLength}};
  // A beat lasts half a second, so the beat number is twice the time: a turn at 1.15 s is beat
  // 2.3, as the refusal messages quote it.
  for (double t : turns) m.turns.push_back({t, t * 2});
  // The small margin keeps the beat at `end` itself in the list despite rounding.
  for (double b = 0; b <= end + 1e-9; b += 0.5) m.beats.push_back(b);
  return m;
}

// Only the values these tests depend on are set. The two directions are headings in degrees that
// the track alternates between, 0 being +z and 90 being +x.
Theme Speed(double speed, std::array<double, 2> directions = {0, 90}) {
  Theme t;
  t.levelKey = "Test";
  t.speed = speed;
  t.directions = directions;
  return t;
}

TEST(TrackLayoutTest, EveryTurnLiesWhereTheLineIsAtItsTime) {
  std::string error;
  // The turn at 0 is the run's start; speed 2 is 10 units a second.
  auto l = TrackLayout::Lay(Map({0, 1, 1.5, 3.25}), Speed(2), "Test.beats.json", error);
  ASSERT_TRUE(l) << error;
  // Four turns go in but three count, since the one at 0 begins the first run and does not end
  // one.
  ASSERT_EQ(l->TurnCount(), 3u);
  const auto& s = l->Segments();
  struct Expect {
    double x, z;
    int heading;
  };
  // Each run is its duration times 10 units: 1 s gives 10 along z, 0.5 s gives 5 along x, 1.75 s
  // gives 17.5 along z, and 6.75 s up to the beat at 10 s gives 67.5 along x.
  const Expect ends[] = {{0, 10, 0}, {5, 10, 1}, {5, 27.5, 0}, {72.5, 27.5, 1}};  // the last ends at the last beat
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].to.x, ends[i].x, 1e-9) << i;
    EXPECT_NEAR(s[i].to.z, ends[i].z, 1e-9) << i;
    EXPECT_EQ(s[i].heading, ends[i].heading) << i;
  }
  // 2.0 s is half a second after the turn at 1.5 s, so the line is 5 units into the third run, at
  // z 10 + 5.
  const auto mid = l->At(2.0);
  EXPECT_NEAR(mid.at.x, 5, 1e-9);
  EXPECT_NEAR(mid.at.z, 15, 1e-9);
  EXPECT_EQ(mid.segment, 2u);
}

// Lay returns nothing for these maps and leaves the reason in `error`; the exact text is compared
// because it must lead to the turn to change.
TEST(TrackLayoutTest, BeatMapsThatCannotBeLaidAreRefusedNamingFileAndTurn) {
  struct Case {
    const char* what;
    BeatMapFile map;
    Theme theme;
    std::string message;
  };
  // Speed 1 is 5 units a second, so 0.15 s covers 0.75 units. In the folding case the runs go from
  // z 0 to 5, back to 0, then forward again. Neighbouring runs share a corner anyway, so the clash
  // is reported between the third run and the first, not the second and the first.
  const Case cases[] = {
      {"turns closer than the track is wide", Map({1, 1.15}), Speed(1),
       "Test.beats.json: turn 2 (music time 1.15 s, beat 2.3) comes 0.15 s after the previous turn: the line "
       "covers only 0.75 units in that time at speed 1, less than the track's width of 2 units"},
      {"a first turn too close to the start", Map({0.1}), Speed(1),
       "Test.beats.json: turn 1 (music time 0.1 s, beat 0.2) comes 0.1 s after the start: the line covers only 0.5 "
       "units in that time at speed 1, less than the track's width of 2 units"},
      {"a last turn at the last beat", Map({1, 10}), Speed(1),
       "Test.beats.json: turn 2 (music time 10 s, beat 20) is not before the last beat (10 s), where the end gate "
       "stands"},
      {"headings that fold the track back onto itself", Map({1, 2, 3}), Speed(1, {0, 180}),
       "Test.beats.json: the track crosses itself: the run after turn 2 (music time 2 s, beat 4) comes within 0 "
       "units of the run after the start"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(TrackLayout::Lay(c.map, c.theme, "Test.beats.json", error)) << c.what;
    EXPECT_EQ(error, c.message) << c.what;
  }
}

// Pins both limits as inclusive: a run of exactly 2 units and a gap of exactly 2 units are
// accepted. The first run lies at x 0 up to z 4 and the third at x 2 from z 4 on.
TEST(TrackLayoutTest, ParallelRunsOneTrackWidthApartAreLaid) {
  std::string error;
  // At speed 0.4 (2 units a second) a one-second run is exactly the width between two parallel runs.
  EXPECT_TRUE(TrackLayout::Lay(Map({2, 3, 5, 6, 8}), Speed(0.4), "T", error)) << error;
}

TEST(TrackLayoutTest, SegmentDistanceSeesCrossingsAndGaps) {
  using levelbuilder::SegmentDistance;
  EXPECT_DOUBLE_EQ(SegmentDistance({0, 0}, {0, 10}, {-5, 5}, {5, 5}), 0);
  EXPECT_DOUBLE_EQ(SegmentDistance({0, 0}, {0, 10}, {3, 0}, {3, 10}), 3);
  // Here the nearest points are two ends, (0, 10) and (2, 12), so the distance is diagonal.
  EXPECT_DOUBLE_EQ(SegmentDistance({0, 0}, {0, 10}, {2, 12}, {8, 12}), std::hypot(2.0, 2.0));
}

}  // namespace
}  // namespace levelbuilder_test
