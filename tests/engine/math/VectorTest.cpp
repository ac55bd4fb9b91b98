/*
 * Checks vector arithmetic, conversions, angles, projections and smoothing for two, three and four
 * components. EXPECT_EQ goes through the vectors' own ==, which accepts a tiny squared distance,
 * so it suits results with simple exact parts; EXPECT_VEC3_NEAR takes over where roots or
 * trigonometry add rounding. Tables hold ordinary inputs beside zero, parallel and opposite ones,
 * where a direction is undefined or ambiguous.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(Vector, EqualityUsesSquaredDistanceBelow1em10) {
  // 0.9e-5 squared is 8.1e-11, below the limit, and 1.1e-5 squared is 1.21e-10, above it.
  EXPECT_TRUE(Vector3(0.9e-5f, 0.0f, 0.0f) == Vector3::Zero());
  EXPECT_FALSE(Vector3(1.1e-5f, 0.0f, 0.0f) == Vector3::Zero());
  // The limit is absolute and does not grow with the values: a gap near 0.001 still counts at
  // 1000.
  EXPECT_TRUE(Vector3(1000.0f, 0.0f, 0.0f) != Vector3(1000.001f, 0.0f, 0.0f));
  EXPECT_TRUE(Vector2(0.5f, 0.9e-5f) == Vector2(0.5f, 0.0f));
  EXPECT_TRUE(Vector4(0.0f, 0.0f, 0.0f, 1.1e-5f) != Vector4::Zero());
}

TEST(Vector, NormalizedZeroesTinyVectors) {
  EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
  EXPECT_VEC3_NEAR(Vector3(3.0f, 0.0f, 4.0f).Normalized(), Vector3(0.6f, 0.0f, 0.8f), 1e-6f);
  EXPECT_FLOAT_EQ(Vector3(1.0f, 2.0f, 2.0f).Magnitude(), 3.0f);
}

TEST(Vector, ConversionsDropAndZeroTheExtraComponent) {
  const Vector3 widened = Vector2(1.0f, 2.0f);
  EXPECT_EQ(widened, Vector3(1.0f, 2.0f, 0.0f));
  const Vector2 narrowed = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(narrowed, Vector2(1.0f, 2.0f));
  const Vector4 v4 = Vector3(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(v4, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
  const Vector3 back = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
  EXPECT_EQ(back, Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Vector, CrossFollowsLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

TEST(Vector, Angles) {
  struct Case {
    Vector3 from, to;
    float angle;
  };
  // Angle gives 0 for a zero or 1e-16 vector but must still measure one of 1e-8, a length below
  // the 1e-6 that Normalized turns to zero.
  for (const Case& c : {Case{Vector3::Right(), Vector3::Up(), 90.0f},
                        {Vector3::Right(), Vector3::Left(), 180.0f},
                        {Vector3(2, 0, 0), Vector3(1, 1, 0), 45.0f},
                        {Vector3::Zero(), Vector3::Up(), 0.0f},
                        {Vector3(1e-16f, 0, 0), Vector3::Up(), 0.0f},
                        {Vector3(1e-8f, 0, 0), Vector3::Up(), 90.0f},
                        {Vector3::Up(), Vector3::Up() * 5.0f, 0.0f}}) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from << " " << c.to;
  }
  // Positive means turning from the first vector to the second about the axis in the sense of
  // Cross, here forward to right about up.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(0, -1)), 90.0f, 1e-4f);
}

TEST(Vector, ProjectionsAndClamping) {
  const Vector3 v(3.0f, 4.0f, 5.0f);
  // dot(v, n) / dot(n, n) = 8 / 4 = 2, and 2 · (0, 2, 0) gives (0, 4, 0), so the axis needs no
  // unit length.
  EXPECT_EQ(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up()), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
  EXPECT_VEC3_NEAR(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.0f), Vector3(0, 0, 2), 1e-6f);
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2.0f), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(0, 0, 10), 4.0f), Vector3(0, 0, 4));
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(0, 0, 1), 4.0f), Vector3(0, 0, 1));
  EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 2.0f), Vector3::One());
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
}

TEST(Vector, SlerpTurnsDirectionAndInterpolatesLength) {
  struct Case {
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  const float h = std::sqrt(0.5f);
  // Direction and length are interpolated apart: lengths 1 and 2 meet at 1.5 while the direction
  // reaches 45 degrees, so x and y are both 1.5 · sqrt(0.5).
  for (const Case& c : {Case{Vector3(1, 0, 0), Vector3(0, 2, 0), 0.5f, Vector3(1.5f * h, 1.5f * h, 0)},
                        {Vector3(0, 0, 4), Vector3(4, 0, 0), 1.0f / 3.0f, Vector3(2, 0, 2 * std::sqrt(3.0f))},
                        {Vector3(1, 0, 0), Vector3(0, 2, 0), 2.0f, Vector3(0, 2, 0)},     // t clamps
                        {Vector3(1, 0, 0), Vector3(0, 2, 0), -1.0f, Vector3(1, 0, 0)},    // t clamps
                        {Vector3(1, 0, 0), Vector3(3, 0, 0), 0.5f, Vector3(2, 0, 0)},     // parallel
                        {Vector3::Zero(), Vector3(0, 4, 0), 0.25f, Vector3(0, 1, 0)}}) {  // zero end
    EXPECT_VEC3_NEAR(Vector3::Slerp(c.a, c.b, c.t), c.expected, 1e-5f);
  }
  // Antiparallel: still a quarter-turn at the midpoint, on some perpendicular.
  const Vector3 mid = Vector3::Slerp(Vector3(2, 0, 0), Vector3(-2, 0, 0), 0.5f);
  // Many perpendiculars are valid, so the check covers length and a zero x rather than one exact
  // vector.
  EXPECT_NEAR(mid.Magnitude(), 2.0f, 1e-5f);
  EXPECT_NEAR(mid.x, 0.0f, 1e-5f);
  // Unclamped keeps turning in the same plane.
  EXPECT_VEC3_NEAR(Vector3::SlerpUnclamped(Vector3(1, 0, 0), Vector3(0, 1, 0), 2.0f), Vector3(-1, 0, 0), 1e-5f);
}

TEST(Vector, SmoothDampConvergesWithoutOvershoot) {
  const Vector3 target(3.0f, -4.0f, 12.0f);
  Vector3 value, velocity(0.0f, 50.0f, 0.0f);
  float previousDistance = 1e9f;
  for (int i = 0; i < 400; ++i) {
    // velocity is read and updated by the call, so the same variable has to be passed on every
    // step.
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, 0.02f);
    const float d = Vector3::Distance(value, target);
    // The starting velocity points away from the target in y, so the distance may grow at first
    // and the early steps are not compared.
    if (i > 20) {
      EXPECT_LE(d, previousDistance + 1e-5f) << i;
    }
    previousDistance = d;
  }
  EXPECT_LT(Vector3::Distance(value, target), 1e-3f);
  // Passing the target snaps onto it and zeroes the velocity.
  Vector3 fast(0.0f, 0.0f, 1000.0f);
  EXPECT_EQ(Vector3::SmoothDamp(Vector3::Zero(), Vector3::Forward(), fast, 0.3f, 0.02f), Vector3::Forward());
  EXPECT_EQ(fast, Vector3::Zero());
}

TEST(Vector, IndexingStaysInsideTheObject) {
  Vector3 v(1, 2, 3);
  v[1] = 5.0f;
  EXPECT_EQ(v, Vector3(1, 5, 3));
  // An index out of range, on either side, reads the last component.
  EXPECT_EQ(v[7], 3.0f);
  EXPECT_EQ(Vector4(1, 2, 3, 4)[-1], 4.0f);
}

}  // namespace
}  // namespace engine
