#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/audio/PositionSmoother.h"

namespace engine {
namespace {

constexpr double kBlock = 1024.0 / 44100;

// A live mixer: the reported position moves once per block, to where the voice stood then.
double Reported(double t, double rate) {
  return std::floor(t / kBlock) * kBlock * rate;
}

TEST(PositionSmootherTest, SmoothsBlockStepsMonotonically) {
  for (double rate : {1.0, 2.0, 0.5}) {
    PositionSmoother smoother;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> frame(0.008, 0.040);
    double t = 0.3, last = 0, worst = 0, stepWorst = 0;
    for (int i = 0; i < 2000; ++i) {
      t += frame(rng);
      const double out = smoother.Update(Reported(t, rate), t, rate);
      ASSERT_GE(out, last) << rate;
      last = out;
      if (i < 50) continue;  // locking onto the block phase
      worst = std::max(worst, std::fabs(out - t * rate));
      stepWorst = std::max(stepWorst, std::fabs(Reported(t, rate) - t * rate));
    }
    // Raw readings are off by up to a block; the smoothed ones by far less.
    EXPECT_GT(stepWorst, 0.8 * kBlock * rate) << rate;
    EXPECT_LT(worst, 0.002 * rate) << rate;
  }
}

TEST(PositionSmootherTest, TakesSeeksAndLoopsAsTheyCome) {
  PositionSmoother smoother;
  EXPECT_DOUBLE_EQ(smoother.Update(5.0, 100.0, 1.0), 5.0);
  EXPECT_NEAR(smoother.Update(5.0, 100.01, 1.0), 5.01, 1e-9);
  EXPECT_DOUBLE_EQ(smoother.Update(1.0, 100.02, 1.0), 1.0);  // back: a seek or a loop
  EXPECT_DOUBLE_EQ(smoother.Update(9.0, 100.03, 1.0), 9.0);  // far ahead: a seek
  // A stalled report does not let the estimate run away.
  EXPECT_NEAR(smoother.Update(9.0, 101.0, 1.0), 9.05, 1e-9);
  EXPECT_NEAR(smoother.Update(9.0, 102.0, 1.0), 9.05, 1e-9);
  // Paused: no advance.
  smoother.Reset();
  EXPECT_DOUBLE_EQ(smoother.Update(2.0, 0.0, 0.0), 2.0);
  EXPECT_DOUBLE_EQ(smoother.Update(2.0, 0.5, 0.0), 2.0);
}

}  // namespace
}  // namespace engine
