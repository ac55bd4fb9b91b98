/*
 * Checks the figures, CSV and overlay text produced from hand-made frame samples. A frame's length
 * is its cpu time plus its swap time, and the music drift is an optional value that stays blank
 * until it is set.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/FrameStats.h"
#include "app/StatsOverlay.h"

namespace app {
namespace {

FrameStats WithFrameTimes(const std::vector<double>& ms) {
  FrameStats s;
  // Splits each length into a quarter cpu and three quarters swap, so 40 becomes 10 + 30 and adds
  // up to 40 again.
  for (size_t i = 0; i < ms.size(); ++i) s.Add({static_cast<long long>(i), i / 60.0, ms[i] * 0.25, ms[i] * 0.75, 3});
  return s;
}

TEST(FrameStatsTest, SummaryLeavesTheLoadingFrameOutOfTheWorst) {
  // The first frame loads the level; a later stall must still show as the worst.
  std::vector<double> ms(200, 10.0);
  ms[0] = 500;
  ms[150] = 40;
  ms[151] = 30;
  FrameSummary f = WithFrameTimes(ms).Summarize();
  EXPECT_EQ(f.frames, 200u);
  EXPECT_DOUBLE_EQ(f.medianMs, 10);
  EXPECT_DOUBLE_EQ(f.maxAfterFirstMs, 40);
  // 3 of 200 frames are slow: 198 of them take at most the third slowest.
  EXPECT_DOUBLE_EQ(f.p99Ms, 30);
}

TEST(FrameStatsTest, PercentilesOfShortRuns) {
  struct Case {
    std::vector<double> ms;
    double median, p99, worstAfterFirst;
  };
  // With an even count the median is the upper of the two middle values: {1, 2, 3, 4} gives 3 and
  // {9, 1} gives 9. A single frame is the loading frame, so the worst after it is 0.
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{7}, 7, 7, 0},
      {{9, 1}, 9, 9, 1},
      {{1, 2, 3, 4}, 3, 4, 4},
  };
  for (const Case& c : cases) {
    FrameSummary f = WithFrameTimes(c.ms).Summarize();
    EXPECT_DOUBLE_EQ(f.medianMs, c.median) << c.ms.size();
    EXPECT_DOUBLE_EQ(f.p99Ms, c.p99) << c.ms.size();
    EXPECT_DOUBLE_EQ(f.maxAfterFirstMs, c.worstAfterFirst) << c.ms.size();
  }
}

TEST(FrameStatsTest, CsvHasOneLinePerFrameAndAnEmptyDriftUntilThereIsOne) {
  FrameStats s;
  s.Add({0, 0.0166667, 2.5, 7.25, 12});
  FrameSample locked{1, 0.0333333, 3, 8, 9};
  locked.driftMs = -0.5;
  s.Add(locked);
  // The frame_ms column is a sum, 2.5 + 7.25 = 9.750. The first sample has no drift, so its line
  // ends in a comma.
  EXPECT_EQ(s.Csv(),
            "frame,game_time,frame_ms,cpu_ms,swap_ms,draw_calls,drift_ms\n"
            "0,0.0167,9.750,2.500,7.250,12,\n"
            "1,0.0333,11.000,3.000,8.000,9,-0.500\n");
  const std::string path = ::testing::TempDir() + "frame-stats.csv";
  std::string error;
  ASSERT_TRUE(s.Write(path, error)) << error;
  std::ifstream in(path);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), s.Csv());
  // The folder does not exist, so the write has to fail and leave a reason in `error`.
  EXPECT_FALSE(s.Write(::testing::TempDir() + "no-such-dir/frame-stats.csv", error));
  EXPECT_FALSE(error.empty());
}

TEST(FrameStatsTest, OverlayShowsTheFrameAndASlotForTheDrift) {
  FrameSample f{5, 1, 2.04, 9.1, 40};
  EXPECT_EQ(StatsOverlay::Text(f), "frame 11.1 ms  cpu 2.0  swap 9.1  draws 40  music drift --");
  f.driftMs = 1.25;
  // 1.25 is exact in binary and lies midway between 1.2 and 1.3; the expected text takes the even
  // digit.
  EXPECT_EQ(StatsOverlay::Text(f), "frame 11.1 ms  cpu 2.0  swap 9.1  draws 40  music drift +1.2 ms");
}

}  // namespace
}  // namespace app
