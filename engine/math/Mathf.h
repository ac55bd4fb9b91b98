#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers with the engine's rounding and tolerance rules. Angles are in degrees unless a name says otherwise.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest positive (subnormal) float.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b, so callers never see a NaN.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float DeltaAngle(float current, float target);
  static bool Approximately(float a, float b);
  static float SmoothStep(float from, float to, float t);
  // Critically damped spring toward target; never passes it. smoothTime is held at 0.0001 or more.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = Infinity);

  // Ties go to the even neighbour (0.5 -> 0, 2.5 -> 2, -2.5 -> -2).
  static float Round(float f) { return std::nearbyint(f); }
  // The *ToInt functions saturate at the int range and map NaN to 0 rather than invoking undefined casts.
  static int RoundToInt(float f) { return ToIntSaturated(std::nearbyint(f)); }
  static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
  static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
  static int ToIntSaturated(float integral);

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float rad) { return std::sin(rad); }
  static float Cos(float rad) { return std::cos(rad); }
  static float Tan(float rad) { return std::tan(rad); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float p) { return std::exp(p); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
  // Smallest power of two >= v; 0 for v <= 0, and 2^30 for values above it.
  static int NextPowerOfTwo(int v);
  // Nearest power of two; a tie goes to the larger one.
  static int ClosestPowerOfTwo(int v);

  // sRGB transfer curves.
  static float LinearToGammaSpace(float linear);
  static float GammaToLinearSpace(float gamma);
  // Sign-preserving power curve on value/absmax: sign(v) * absmax * (|v|/absmax)^gamma. absmax <= 0 leaves v as is.
  static float Gamma(float value, float absmax, float gamma);
};

}  // namespace engine
