/*
 * Checks quaternion construction, readback, composition and interpolation against hand-worked
 * rotations in a left-handed space, with angles in degrees. Results are compared in three ways: as
 * rotations, component by component within a tolerance, and with the quaternion's own ==, which is
 * approximate but tells q from -q. The Euler tests come first because later tests use Euler to
 * build many of their expected values.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

TEST(Quaternion, EulerMatchesReference) {
  const Quaternion q = Quaternion::Euler(30.0f, 45.0f, 60.0f);
  // Half angles are 15, 22.5 and 30 degrees, so x = cos 22.5 · sin 15 · cos 30 + sin 22.5 · cos 15
  // · sin 30 = 0.2071 + 0.1848.
  EXPECT_NEAR(q.x, 0.391904f, 1e-6f);
  EXPECT_NEAR(q.y, 0.200562f, 1e-6f);
  EXPECT_NEAR(q.z, 0.360423f, 1e-6f);
  EXPECT_NEAR(q.w, 0.822363f, 1e-6f);
  // z first, then x, then y, all about world axes.
  EXPECT_SAME_ROTATION(q, Quaternion::Euler(0, 45, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 60));
  EXPECT_EQ(Quaternion::Euler(Vector3(30, 45, 60)), q);
}

TEST(Quaternion, EulerAnglesReadBack) {
  struct Case {
    Vector3 in, out;
  };
  // A pitch of 100 comes back as 180 - 100 = 80 with yaw and roll turned by 180, which is the same
  // rotation. Negative angles gain 360 unless they are within the wrap tolerance.
  for (const Case& c : {Case{{100, 0, 0}, {80, 180, 180}},
                        {{-10, -20, -30}, {350, 340, 330}},
                        {{0, -90, 0}, {0, 270, 0}},
                        {{30, 45, 60}, {30, 45, 60}},
                        {{0, 0, 0}, {0, 0, 0}},
                        {{0, 360, 0}, {0, 0, 0}},
                        {{0, -0.003f, 0}, {0, -0.003f, 0}},  // within the wrap tolerance: stays negative
                        {{0, -0.01f, 0}, {0, 359.99f, 0}},
                        {{90, 0, 0}, {90, 0, 0}},  // gimbal lock
                        {{90, 30, 0}, {90, 30, 0}},
                        {{-90, 0, 0}, {270, 0, 0}},
                        {{89.5f, 10, 20}, {89.5f, 10, 20}}}) {
    const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    SCOPED_TRACE(::testing::Message() << "Euler" << c.in);
    // The tolerance is in degrees and stays under 0.003, so the -0.003 case would fail if it came
    // back as 0.
    EXPECT_VEC3_NEAR(e, c.out, 2e-3f);
  }
  // At gimbal lock the angles differ but the rotation is the same.
  const Quaternion locked = Quaternion::Euler(90.0f, 40.0f, 25.0f);
  // With pitch at 90, yaw and roll turn about the same line, so just their difference counts:
  // Euler(90, 40, 25) is the same rotation as Euler(90, 15, 0).
  EXPECT_SAME_ROTATION(Quaternion::Euler(locked.EulerAngles()), locked);
  Quaternion q;
  q.SetEulerAngles(Vector3(10, 20, 30));
  EXPECT_EQ(q, Quaternion::Euler(10, 20, 30));
}

TEST(Quaternion, RotatesVectorsInLeftHandedSpace) {
  struct Case {
    Vector3 euler, in, out;
  };
  for (const Case& c : {Case{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
                        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},       // pitch down
                        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},           // roll
                        {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)}}) {
    EXPECT_VEC3_NEAR(Quaternion::Euler(c.euler) * c.in, c.out, 1e-6f);
  }
  const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 5, 70);
  const Vector3 v(0.3f, -2.0f, 1.5f);
  EXPECT_VEC3_NEAR((a * b) * v, a * (b * v), 1e-5f);
  EXPECT_VEC3_NEAR(a.Inverse() * (a * v), v, 1e-5f);
  EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::Identity());
}

TEST(Quaternion, EqualityAndAngle) {
  const Quaternion q = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), 90.0f, 1e-3f);
  // A yaw of 270 is a quarter turn the other way, and Angle reports the shorter one.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
  const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);  // same rotation
  EXPECT_NE(q, negated);                           // but equality is on the plain dot
  EXPECT_EQ(Quaternion::Angle(q, Quaternion::Euler(0, 90.01f, 0)), 0.0f);
  EXPECT_EQ(q, Quaternion::Euler(0, 90.01f, 0));
  // Half a degree lowers the dot by about 1e-5, which == must notice; the 0.01 degree above lowers
  // it by about 4e-9, too little for a float near 1 to hold.
  EXPECT_NE(q, Quaternion::Euler(0, 90.5f, 0));
}

TEST(Quaternion, LookRotation) {
  struct Case {
    Vector3 forward, up, euler;
  };
  // Forward needs no unit length, as (0, 0, 5) shows, and a zero forward yields identity.
  for (const Case& c : {Case{Vector3::Forward(), Vector3::Up(), {0, 0, 0}},
                        {Vector3::Right(), Vector3::Up(), {0, 90, 0}},
                        {Vector3::Back(), Vector3::Up(), {0, 180, 0}},
                        {Vector3(0, -1, 1), Vector3::Up(), {45, 0, 0}},
                        {Vector3(0, 0, 5), Vector3::Right(), {0, 0, -90}},
                        {Vector3::Zero(), Vector3::Up(), {0, 0, 0}}}) {
    EXPECT_SAME_ROTATION(Quaternion::LookRotation(c.forward, c.up), Quaternion::Euler(c.euler));
  }
  // Arbitrary input: +z goes to forward, +y stays in the forward-up plane on up's side.
  const Vector3 f(1, 2, -3), up(0.2f, 1, 0.1f);
  const Quaternion q = Quaternion::LookRotation(f, up);
  EXPECT_VEC3_NEAR(q * Vector3::Forward(), f.Normalized(), 1e-5f);
  EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), up), 0.0f, 1e-5f);
  EXPECT_GT(Vector3::Dot(q * Vector3::Up(), up), 0.0f);
  // Forward parallel to up still looks the right way.
  for (const Vector3 along : {Vector3::Up(), Vector3::Down(), Vector3(0, 3, 0)}) {
    // A parallel up gives a zero cross product, from which no right axis can be built; the unit
    // length below shows that a usable one was chosen instead.
    const Quaternion p = Quaternion::LookRotation(along);
    EXPECT_VEC3_NEAR(p * Vector3::Forward(), along.Normalized(), 1e-5f);
    EXPECT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
  }
}

TEST(Quaternion, FromToAndAngleAxis) {
  // Opposite and equal directions both have a zero cross product, yet the opposite pair still
  // needs a half turn about some perpendicular axis.
  for (const auto& [from, to] : {std::pair{Vector3::Right(), Vector3::Up()},
                                 {Vector3(1, 2, 3), Vector3(-2, 0, 1)},
                                 {Vector3::Forward(), Vector3::Back() * 3.0f},
                                 {Vector3::Up(), Vector3::Up()}}) {
    EXPECT_VEC3_NEAR(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized(), 1e-5f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());

  const Quaternion q = Quaternion::AngleAxis(120.0f, Vector3(0, 2, 0));
  EXPECT_SAME_ROTATION(q, Quaternion::Euler(0, 120, 0));
  float angle = 0;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120.0f, 1e-3f);
  EXPECT_VEC3_NEAR(axis, Vector3::Up(), 1e-5f);
  // Identity has no axis of its own, so right is the agreed answer.
  Quaternion::Identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3::Right());
  EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, InterpolationTakesTheShortWay) {
  const Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
  const Quaternion bNeg(-b.x, -b.y, -b.z, -b.w);
  EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  // -b is the same rotation with a negative dot against a; without a sign flip the midpoint would
  // lie at -135 degrees instead of 45.
  EXPECT_SAME_ROTATION(Quaternion::Slerp(a, bNeg, 0.5f), Quaternion::Euler(0, 45, 0));
  EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 3.0f), b);
  EXPECT_SAME_ROTATION(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  EXPECT_SAME_ROTATION(Quaternion::Lerp(a, bNeg, 0.5f), Quaternion::Euler(0, 45, 0));
  // A plain blend at 0.3 would have length about 0.94, so Lerp has to renormalise.
  EXPECT_NEAR(Quaternion::Lerp(a, b, 0.3f).Magnitude(), 1.0f, 1e-6f);
  EXPECT_SAME_ROTATION(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 200.0f), b);
}

TEST(Quaternion, DegenerateInputsGiveIdentity) {
  EXPECT_EQ(Quaternion().Normalized(), Quaternion::Identity());
  EXPECT_EQ(Quaternion::Inverse(Quaternion()), Quaternion::Identity());
}

}  // namespace
}  // namespace engine
