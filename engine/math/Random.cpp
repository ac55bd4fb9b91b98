#include "engine/math/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::InitState(int seed) {
  Engine().seed(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::NextBits() {
  return static_cast<std::uint32_t>(Engine()());
}

float Random::Value() {
  // Dividing by 2^32 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(static_cast<double>(NextBits()) / 4294967295.0);
}

float Random::Range(float min, float max) {
  return Mathf::LerpUnclamped(min, max, Value());
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Multiply-shift keeps the bias below span / 2^32, far under anything gameplay can notice.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float sqr = p.SqrMagnitude();
    // Points near the centre have a poorly defined direction.
    if (sqr > 1e-4f) return p / std::sqrt(sqr);
  }
}

Quaternion Random::Rotation() {
  // Uniform over the 3-sphere: two independent angles and a split of the unit length between them.
  const float u = Value();
  const float a = Value() * 2.0f * Mathf::PI;
  const float b = Value() * 2.0f * Mathf::PI;
  const float s1 = std::sqrt(1.0f - u), s2 = std::sqrt(u);
  return Quaternion(s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)).Normalized();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
  const float h = Range(hueMin, hueMax);
  const float s = Range(saturationMin, saturationMax);
  const float v = Range(valueMin, valueMax);
  Color c = Color::HSVToRGB(h, s, v, true);
  c.a = Range(alphaMin, alphaMax);
  return c;
}

}  // namespace engine
