/*
 * Holds the longer 3D vector operations: stepping, angles, projection, turning between directions
 * and spring smoothing. They are stateless; SmoothDamp carries its motion in the caller's
 * velocity, which must be passed back on the next call.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  const Vector3 to = target - current;
  const float sqr = to.SqrMagnitude();
  // Snapping to target within reach avoids overshoot and, at zero distance, a division by zero.
  if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
  return current + to / std::sqrt(sqr) * maxDistance;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // Cross(from, to) is normal to their plane; reversing axis flips the sign.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  const float sqr = Dot(onNormal, onNormal);
  if (sqr < Mathf::Epsilon) return Zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
  // (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
  // Cross with the world axis least aligned with v, so the result is well conditioned.
  const Vector3 helper = std::fabs(v.x) < std::fabs(v.y) ? Right() : Up();
  const Vector3 p = Cross(v, helper).Normalized();
  // Catches a v too short to yield a direction.
  return p == Zero() ? Right() : p;
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lenA = a.Magnitude();
  const float lenB = b.Magnitude();
  if (lenA < 1e-6f || lenB < 1e-6f) return LerpUnclamped(a, b, t);
  const Vector3 dirA = a / lenA;
  const Vector3 dirB = b / lenB;
  const float cosTheta = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
  const float length = lenA + (lenB - lenA) * t;
  // Nearly parallel directions leave perp too small to normalise well, so the directions are
  // blended straight and rescaled.
  if (cosTheta > 0.9999f) return LerpUnclamped(dirA, dirB, t).Normalized() * length;
  const float theta = std::acos(cosTheta);
  // Unit vector in the a-b plane, perpendicular to a, pointing toward b.
  Vector3 perp = dirB - dirA * cosTheta;
  // For opposite directions perp vanishes, and any perpendicular will do.
  perp = perp.Magnitude() > 1e-4f ? perp.Normalized() : AnyPerpendicular(dirA);
  const float angle = theta * t;
  return (dirA * std::cos(angle) + perp * std::sin(angle)) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                            float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for x >= 0, so long frames still settle.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 delta = ClampMagnitude(current - target, maxSpeed * smoothTime);
  const Vector3 goal = current - delta;  // the target, pulled closer when the speed limit bites
  const Vector3 tau = (velocity + omega * delta) * deltaTime;
  velocity = (velocity - omega * tau) * k;
  Vector3 out = goal + (delta + tau) * k;
  // True once out lies beyond target as seen from current: going from 0 to 10, an out of 10.5
  // gives 10 * 0.5 > 0. Clearing velocity stops the leftover speed from carrying it past next
  // time.
  if (Dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = Zero();
  }
  return out;
}

}  // namespace engine
