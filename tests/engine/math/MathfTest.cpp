/*
 * Fixes the numeric behaviour of the Mathf helpers, mostly through tables of inputs and expected
 * results. The cases concentrate on edges where implementations tend to differ: ties in rounding,
 * values beyond int, angles at half a turn, equal interpolation ends and non-positive integers.
 * The SmoothDamp tests carry a velocity variable from call to call, because the function updates
 * it by reference.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A tie goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Values that are not ties
// round to the nearest integer as usual.
TEST(Mathf, RoundsTiesToEven) {
  struct Case {
    float in;
    int out;
  };
  for (const Case c :
       {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-0.5f, 0}, {3.5f, 4}, {2.4f, 2}, {-2.6f, -3}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  // NaN has no nearest integer and is defined to give 0.
  EXPECT_EQ(Mathf::CeilToInt(NAN), 0);
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
}

// The tolerance grows with magnitude: near 1 a difference of 1e-5 is too large, while near 1e6 a
// difference of 0.5 passes and 2 does not. Around zero a tiny floor remains, which accepts 1e-45
// but not 1e-40.
TEST(Mathf, Approximately) {
  struct Case {
    float a, b;
    bool equal;
  };
  for (const Case c : {Case{1.0f, 1.0f + 1e-7f, true},
                       {1.0f, 1.00001f, false},
                       {1e6f, 1e6f + 0.5f, true},
                       {1e6f, 1e6f + 2.0f, false},
                       {0.0f, 1e-45f, true},
                       {0.0f, 1e-40f, false},
                       {-1.0f, 1.0f, false}}) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " " << c.b;
  }
}

TEST(Mathf, RepeatAndAngles) {
  struct Case {
    float current, target, repeat, delta;
  };
  // repeat = Repeat(target, 360), delta = DeltaAngle(current, target)
  for (const Case c : {Case{0, 370, 10, 10},
                       {0, -10, 350, -10},
                       {10, 350, 350, -20},
                       {350, 10, 10, 20},
                       {0, 180, 180, 180},
                       {0, 190, 190, -170},
                       {0, -180, 180, 180},
                       {0, 720, 0, 0}}) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.target, 360.0f), c.repeat) << c.target;
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
  }
  // The value climbs to 2 and then falls, so 3 gives 1. The pattern repeats after 4, which makes 5
  // the same as 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
  // The result is not wrapped: the short way from 350 to 10 is +20, and half of it gives 360, not
  // 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // The step of 50 exceeds the remaining 20 degrees, so the target is returned as given, 10 and
  // not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, InterpolationClampsAndGuards) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  // Equal ends would divide by zero, so the result is defined as 0.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 5.0f), -1.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
}

TEST(Mathf, SmoothDampSingleStepMatchesFormula) {
  // c = 0, g = 1, v = 0, T = 1, dt = 0.1: omega 2, x 0.2, k = 1 / 1.22108.
  float v = 0.0f;
  // The offset from the goal is -1 and the velocity term is 2 * -1 * 0.1 = -0.2. The output is
  // therefore 1 + (-1 - 0.2) * k, and the new velocity is (0 - 2 * -0.2) * k = 0.4k.
  const float out = Mathf::SmoothDamp(0.0f, 1.0f, v, 1.0f, 0.1f);
  const float k = 1.0f / 1.22108f;
  EXPECT_NEAR(out, 1.0f - 1.2f * k, 1e-6f);
  EXPECT_NEAR(v, 0.4f * k, 1e-6f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  for (float startVelocity : {0.0f, -20.0f, 1000.0f}) {
    float value = 0.0f, v = startVelocity, lowest = 0.0f;
    bool passed = false;
    // 300 steps of 0.02 are 6 seconds, twenty times the smoothing time, which leaves ample time to
    // settle.
    for (int i = 0; i < 300; ++i) {
      value = Mathf::SmoothDamp(value, 10.0f, v, 0.3f, 0.02f);
      passed = passed || value > 10.0f;
      lowest = Mathf::Min(lowest, value);
    }
    EXPECT_FALSE(passed) << startVelocity;
    EXPECT_NEAR(value, 10.0f, 1e-4f) << startVelocity;
    // A start velocity of -20 moves away from the target at first, so this check applies just to
    // the start from rest.
    if (startVelocity == 0.0f) {
      EXPECT_EQ(lowest, 0.0f);  // never backs away from the target
    }
  }
  // A step that would pass the target lands on it and stops.
  float v = 1000.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v, 0.3f, 0.02f), 1.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST(Mathf, SmoothDampSpeedLimit) {
  float v = 0.0f, value = 0.0f;
  for (int i = 0; i < 10; ++i) value = Mathf::SmoothDamp(value, 100.0f, v, 0.5f, 0.1f, 2.0f);
  EXPECT_LE(v, 2.0f + 1e-4f);
  EXPECT_LE(value, 2.0f);  // ten steps of 0.1 s at 2 units/s
}

// Ties go upward: 6 lies 2 from both 4 and 8 and gives 8, while 5 is nearer to 4. Zero and
// negative inputs give 0 and do not count as powers.
TEST(Mathf, PowersOfTwo) {
  struct Case {
    int in, next, closest;
    bool isPow;
  };
  for (const Case c : {Case{0, 0, 0, false},
                       {1, 1, 1, true},
                       {3, 4, 4, false},
                       {5, 8, 4, false},
                       {6, 8, 8, false},
                       {64, 64, 64, true},
                       {-4, 0, 0, false}}) {
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
  }
}

TEST(Mathf, SrgbCurves) {
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(0.214041f), 0.5f, 1e-5f);
  // The value 0.002 falls on the straight segment of the sRGB curve near black, and 0.04 and 0.3
  // on the power segment, so both branches are round-tripped.
  for (float f : {0.0f, 0.002f, 0.04f, 0.3f, 1.0f}) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(Mathf::LinearToGammaSpace(f)), f, 1e-5f) << f;
  }
  // The power is applied to the magnitude and the sign put back: 0.25 to the power 0.5 is 0.5,
  // hence -0.5.
  EXPECT_NEAR(Mathf::Gamma(-0.25f, 1.0f, 0.5f), -0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
