/*
 * Converts colours between transfer curves and between RGB and hue, saturation and value. Both HSV
 * directions split the hue circle into six sectors and wrap with Mathf::Repeat, whose upper end is
 * inclusive, so each guards against a hue of exactly one full turn.
 */
#include "engine/math/Color.h"

namespace engine {

Color Color::Linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::Gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float maxC = rgb.MaxColorComponent();
  const float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = maxC - minC;
  v = maxC;
  s = maxC > 0.0f ? delta / maxC : 0.0f;
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sixths;
  if (maxC == rgb.r) {
    sixths = (rgb.g - rgb.b) / delta;
  } else if (maxC == rgb.g) {
    sixths = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sixths = 4.0f + (rgb.r - rgb.g) / delta;
  }
  // A red maximum with more blue than green gives a negative value: (1, 0, 0.5) yields -0.5
  // sixths, which wraps to 11/12.
  h = Mathf::Repeat(sixths / 6.0f, 1.0f);
  if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  const float hue = Mathf::Repeat(h, 1.0f) * 6.0f;
  // A hue of exactly 6 stays in sector 5 with f = 1, where q equals p, so the result is the same
  // red as for hue 0.
  const int sector = Mathf::Clamp(Mathf::FloorToInt(hue), 0, 5);
  const float f = hue - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  Color c;
  switch (sector) {
    case 0:
      c = {v, t, p};
      break;
    case 1:
      c = {q, v, p};
      break;
    case 2:
      c = {p, v, t};
      break;
    case 3:
      c = {p, q, v};
      break;
    case 4:
      c = {t, p, v};
      break;
    default:
      c = {v, p, q};
      break;
  }
  if (!hdr) c = {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f};
  return c;
}

}  // namespace engine
