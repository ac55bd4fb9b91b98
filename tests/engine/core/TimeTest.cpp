/*
 * Runs frames of fixed length through FrameLoop and checks what Time reports afterwards: the cap,
 * the time scale and a replaced clock change the game delta, while the unscaled delta keeps the
 * raw frame length.
 */
#include "CoreFixture.h"

using namespace engine;

TEST_F(CoreTest, FrameTimeIsCappedScaledAndSmoothed) {
  FrameLoop::RunFrame(1.0);
  EXPECT_NEAR(Time::DeltaTime(), 0.3333f, 1e-4);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
  Time::SetTimeScale(0.5f);
  FrameLoop::RunFrame(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  // A scale of zero stops game time, yet ten frames still add 10 * 0.1 = 1.0 unscaled second.
  Time::SetTimeScale(0);
  double before = Time::GameTime();
  double realBefore = Time::UnscaledTime();
  Frames(10, 0.1);
  EXPECT_DOUBLE_EQ(Time::GameTime(), before);
  EXPECT_NEAR(Time::UnscaledTime() - realBefore, 1.0, 1e-9);
  Time::SetTimeScale(1);
  Frames(60, 0.02);
  EXPECT_NEAR(Time::SmoothDeltaTime(), 0.02f, 1e-4);
}

TEST_F(CoreTest, ClockSourceDrivesGameTime) {
  Time::SetClockSource([](double real) { return real * 2; });
  FrameLoop::RunFrame(0.01);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.01f);
  Time::ResetClockSource();
}
