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

// A device clock 0.5 % off the system clock, positions in 10 ms steps: the estimate holds within a
// millisecond of the voice once it has seen three seconds of reports, and measures the drift.
TEST(PositionSmootherTest, FollowsADeviceClockThatDrifts) {
  constexpr double kStep = 0.01;
  for (double drift : {0.005, -0.005}) {
    for (double frame : {1.0 / 60, 1.0 / 30, 1.0 / 240}) {
      PositionSmoother smoother;
      double last = 0, worst = 0;
      for (double t = 0; t < 30; t += frame) {
        const double truth = t * (1 + drift);
        const double out = smoother.Update(std::floor(truth / kStep + 1e-9) * kStep, t, 1.0);
        ASSERT_GE(out, last);
        last = out;
        if (t > 3) worst = std::max(worst, std::fabs(out - truth));
      }
      EXPECT_LT(worst, 1e-3) << drift << " " << frame;
      EXPECT_NEAR(smoother.Drift(), drift, 2e-4) << drift << " " << frame;
    }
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
