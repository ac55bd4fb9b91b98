/*
 * Four-component float vector passed by value, with arithmetic, interpolation and projection.
 * Operators and static helpers return new values, while the compound assignments and Normalize()
 * change the object in place. Lengths build on SqrMagnitude(), which includes w, so a 3D vector
 * widened with w = 0 keeps its length. Conversions to and from Vector3 are implicit, so w can be
 * lost in a plain assignment or call.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float xIn, float yIn, float zIn, float wIn) : x(xIn), y(yIn), z(zIn), w(wIn) {}
  // w keeps its member default of 0.
  constexpr Vector4(float xIn, float yIn, float zIn) : x(xIn), y(yIn), z(zIn) {}
  // A 3D vector widens with w = 0 and a 4D one narrows by dropping w.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Vector3() const { return {x, y, z}; }  // NOLINT(google-explicit-constructor)

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // 0..2 -> x..z, anything else w: out-of-range indices must not read past the object.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Lengths of 1e-5 or less give Zero() instead of dividing by almost nothing; a NaN length fails
  // the comparison and gives Zero() too. For example, (0, 0, 3, 4) has length 5 and becomes (0, 0,
  // 0.6, 0.8).
  Vector4 Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  constexpr Vector4& operator+=(Vector4 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(Vector4 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
  // Equal within a squared distance of 1e-10.
  friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
  // A NaN component makes == false, so such a vector differs even from itself.
  friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
  // t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15, where Lerp() stops at 10.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistance) {
    const Vector4 to = target - current;
    const float sqr = to.SqrMagnitude();
    // Returning the target itself prevents overshoot, and the zero test keeps the division below
    // from being 0/0. A negative maxDistance skips the distance test and moves away from the
    // target. With 10 units to go and maxDistance 3, the result is 3 units nearer.
    if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
    return current + to / std::sqrt(sqr) * maxDistance;
  }
  static Vector4 Project(Vector4 v, Vector4 onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    // A near-zero onNormal has no usable direction. Dividing by its squared length lets it have
    // another length than 1: (3, 4, 0, 0) onto (2, 0, 0, 0) gives 2 * 6 / 4 = 3 along x.
    if (sqr < Mathf::Epsilon) return Zero();
    return onNormal * (Dot(v, onNormal) / sqr);
  }
};

}  // namespace engine
