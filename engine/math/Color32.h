/*
 * Stores colours as bytes and converts implicitly to and from the float Color. Interpolation goes
 * through Color, so rounding to bytes happens once, on the result.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

// 8-bit RGBA. From Color each component is clamped to [0, 1] and rounded to the nearest of 0..255.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t rIn, std::uint8_t gIn, std::uint8_t bIn, std::uint8_t aIn)
      : r(rIn), g(gIn), b(bIn), a(aIn) {}
  Color32(Color c)  // NOLINT(google-explicit-constructor)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  operator Color() const {  // NOLINT(google-explicit-constructor)
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  friend bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
  friend bool operator!=(Color32 x, Color32 y) { return !(x == y); }

  // A t outside 0..1 extrapolates, but each channel saturates: 200 to 250 at t = 2 heads for 300
  // and ends at 255.
  static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
    return Color32(Color::LerpUnclamped(Color(x), Color(y), t));
  }
  static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

 private:
  // NaN ends up as 0.
  static std::uint8_t ToByte(float f) {
    // Clamping before the cast keeps the value within 0..255, so it cannot wrap. NaN passes
    // through Clamp01 because both comparisons fail, and RoundToInt then turns it into 0.
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f));
  }
};

}  // namespace engine
