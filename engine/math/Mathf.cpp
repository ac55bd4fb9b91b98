/*
 * Implements the longer scalar helpers: angle and range wrapping, easing, saturating conversion,
 * powers of two and transfer curves. The angle functions build on Repeat to find the shorter way
 * round. The functions keep no state; SmoothDamp leaves its velocity with the caller, who passes
 * the same variable back on each step.
 */
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

float Mathf::LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // The result is not wrapped: 350 to 10 at t = 0.5 has delta 20 and returns 360.
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  // Within reach, target itself is returned rather than its equivalent a turn away: 350 to 10 with
  // maxDelta 30 gives 10, not 370.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
  // floor, unlike truncation, wraps negatives upward: Repeat(-30, 360) is 330. A tiny negative t
  // can round to length itself, so callers must accept that value.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

bool Mathf::Approximately(float a, float b) {
  // The Epsilon floor lets 0 match 0, which the strict comparison would otherwise refuse.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays at or below 1 for x >= 0, so long steps do not blow up.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float delta = Clamp(current - target, -maxChange, maxChange);
  const float goal = current - delta;  // the target, pulled closer when the speed limit bites
  const float tau = (velocity + omega * delta) * deltaTime;
  velocity = (velocity - omega * tau) * k;
  float out = goal + (delta + tau) * k;
  // A positive product means out lies beyond target as seen from current, so the step lands on
  // target and stops there.
  if ((target - current) * (out - target) > 0.0f) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

int Mathf::ToIntSaturated(float integral) {
  if (std::isnan(integral)) return 0;
  // 2^31 is exact in float; anything at or above it does not fit.
  if (integral >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (integral <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(integral);
}

int Mathf::NextPowerOfTwo(int v) {
  if (v <= 0) return 0;
  // Doubling p beyond 2^30 would overflow int.
  if (v > (1 << 30)) return 1 << 30;
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

int Mathf::ClosestPowerOfTwo(int v) {
  const int next = NextPowerOfTwo(v);
  const int prev = next >> 1;
  if (next == 0) return 0;
  // For 5 the distances to 4 and 8 are 1 and 3, giving 4; for 6 they tie at 2, giving 8.
  return (v - prev < next - v) ? prev : next;
}

float Mathf::LinearToGammaSpace(float linear) {
  if (linear <= 0.0031308f) return 12.92f * linear;
  return 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float Mathf::GammaToLinearSpace(float gamma) {
  if (gamma <= 0.04045f) return gamma / 12.92f;
  return std::pow((gamma + 0.055f) / 1.055f, 2.4f);
}

float Mathf::Gamma(float value, float absmax, float gamma) {
  if (!(absmax > 0.0f)) return value;
  const float magnitude = std::pow(Abs(value) / absmax, gamma) * absmax;
  return value < 0.0f ? -magnitude : magnitude;
}

}  // namespace engine
