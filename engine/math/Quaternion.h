#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Rotation quaternion (x, y, z imaginary, w real). Angles in degrees. Euler angles (x, y, z) mean: z about
// world z first, then x about world x, then y about world y, i.e. Euler(x, y, z) = Qy * Qx * Qz.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Read-back angles, each in about [-0.0057, 359.9943). At gimbal lock (x = +-90) z reads 0 and y carries the
  // combined turn.
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 degrees) { *this = Euler(degrees); }

  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  // Hamilton product: (a * b) applies b first, then a.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
  // Rotates v (q is assumed unit length).
  friend Vector3 operator*(Quaternion q, Vector3 v);
  // Same rotation within dot > 1 - 1e-6 (q and -q are not treated as equal).
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
  friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations; 0 when they are equal within the tolerance.
  static float Angle(Quaternion a, Quaternion b);

  // A zero axis gives the identity.
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // Angle in [0, 360]; axis (1, 0, 0) when the angle is 0.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  static Quaternion Inverse(Quaternion q);
  Quaternion Inverse() const { return Inverse(*this); }
  float Magnitude() const { return std::sqrt(Dot(*this, *this)); }
  // A (nearly) zero quaternion normalises to the identity.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  static Quaternion Normalize(Quaternion q) { return q.Normalized(); }

  // Rotation whose +z is `forward` and whose +y is as close to `up` as possible. A zero forward gives the
  // identity; a forward parallel to up turns +z onto forward by the shortest arc instead.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest-arc rotation taking direction `from` to direction `to`; zero inputs give the identity.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Rotation whose columns are the given orthonormal axes.
  static Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward);

  // All four take the shorter way round and return unit quaternions.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns from toward to by at most maxDegrees, landing exactly on `to` when it is within reach.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

}  // namespace engine
