/*
 * Converts rotations to and from Euler angles, angle with axis, and basis axes, and measures or
 * blends them. Degenerate input takes a fallback, often the identity, before a division by almost
 * zero can happen. LookRotation relies on FromAxes and FromToRotation, and RotateTowards on Angle
 * and SlerpUnclamped, which hands close inputs to LerpUnclamped, so a tolerance changed in one
 * shows in its callers. A quaternion and its negative are the same rotation, which the angle and
 * blending code handles through the dot product.
 */
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

// Read-back wrap: angles just below 0 stay (they are rounding noise), the rest land in [0, 360).
float WrapReadBack(float deg) {
  // One added turn is enough because asin and atan2 stay within [-180, 180]: -90 becomes 270,
  // while -0.003 is kept.
  if (deg < -0.0057296f) return deg + 360.0f;
  if (deg > 359.99427f) return deg - 360.0f;
  return deg;
}

}  // namespace

// Written-out product Qy * Qx * Qz. A quaternion stores half angles, so Euler(90, 0, 0) gives x =
// w = 0.7071.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
  const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
  const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
  const float sx = std::sin(hx), cx = std::cos(hx);
  const float sy = std::sin(hy), cy = std::cos(hy);
  const float sz = std::sin(hz), cz = std::cos(hz);
  return {sx * cy * cz + sy * sz * cx, sy * cx * cz - sx * sz * cy, sz * cx * cy - sx * sy * cz,
          cx * cy * cz + sy * sz * sx};
}

Vector3 Quaternion::EulerAngles() const {
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sinX = Mathf::Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  // Holds within about 0.08 degrees of x = +-90, where both arguments of each atan2 in the other
  // branch shrink towards zero.
  if (std::fabs(sinX) > 0.999999f) {
    // Gimbal lock: y and z turn about the same axis, so put the whole turn into y.
    ex = std::copysign(Mathf::PI * 0.5f, sinX);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  } else {
    ex = std::asin(sinX);
    // Both arguments carry the factor cos(x), which is positive here and cancels in atan2.
    ey = std::atan2(2.0f * (x * z + w * y), w * w - x * x - y * y + z * z);
    ez = std::atan2(2.0f * (x * y + w * z), w * w - x * x + y * y - z * z);
  }
  return {WrapReadBack(ex * Mathf::Rad2Deg), WrapReadBack(ey * Mathf::Rad2Deg), WrapReadBack(ez * Mathf::Rad2Deg)};
}

// Expands q * v * Inverse(q) into a 3x3 matrix times v. The 1 - (...) diagonal is right only for a
// unit q.
Vector3 operator*(Quaternion q, Vector3 v) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as one rotation, and the cap keeps acos in its domain.
  const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  // Turns below roughly 0.16 degrees read as 0, which RotateTowards takes as having arrived.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  // Normalized() zeroes axes of length 1e-5 or less, so these give the identity too.
  if (n == Vector3::Zero()) return Identity();
  const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  const Quaternion q = Normalized();
  const float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  angleDeg = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
  // The sine of the half angle, which is also the length of (x, y, z) in a unit quaternion.
  const float s = std::sqrt(1.0f - cw * cw);
  // Near 0 or 360 degrees the vector part vanishes and holds no usable direction.
  if (s < 1e-6f) {
    axis = Vector3::Right();
  } else {
    axis = Vector3(q.x / s, q.y / s, q.z / s);
  }
}

// The conjugate over the squared length, so non-unit input inverts too: (0, 0, 0, 2) gives (0, 0,
// 0, 0.5).
Quaternion Quaternion::Inverse(Quaternion q) {
  const float n2 = Dot(q, q);
  if (n2 < 1e-30f) return Identity();
  const float inv = 1.0f / n2;
  return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::Normalized() const {
  const float m = Magnitude();
  // Also covers a default-constructed quaternion, whose four components are all zero.
  if (m < 1e-15f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
  // Matrix with columns right, up, forward; pick the best-conditioned branch.
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  // For orthonormal axes the trace is 4w^2 - 1, so s below is 4w; the other branches make s four
  // times x, y or z. Dividing by a large component keeps rounding small. A half turn about y has
  // trace -1 and takes the m11 branch with s = 4 and y = 1.
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  const Vector3 r = Vector3::Cross(up, f).Normalized();
  // Up is zero or parallel to f here, so it cannot define a right axis.
  if (r == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
  // Up is rebuilt from f and r because the caller's up need not be perpendicular to f.
  return FromAxes(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(a, b);
  if (d > 1.0f - 1e-6f) return Identity();
  // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
  // perpendicular is used.
  if (d < -1.0f + 1e-6f) return AngleAxis(180.0f, Vector3::AnyPerpendicular(a));
  const Vector3 c = Vector3::Cross(a, b);
  // (sin, 1 + cos) of the full angle points the same way as (sin, cos) of half of it, so
  // normalising replaces trigonometry. Right to Up gives (0, 0, 1, 1), a 90 degree turn about z.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b keeps its rotation but selects the shorter arc.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // The sine of a small theta is a poor divisor, and over so short an arc the straight blend is
  // nearly the same.
  if (d > 0.9995f) return LerpUnclamped(a, b, t);
  const float theta = std::acos(Mathf::Min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).Normalized();
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Repeated here because Lerp and direct callers do not pass through the flip in SlerpUnclamped.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
      .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. A negative maxDegrees gives a negative t
  // and turns away from `to`.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace engine
