/*
 * Pins down colour arithmetic, HSV and gamma conversion, and the change between float and byte
 * channels. Many checks use the tolerant Color equality, which is itself bounded in the first
 * test, while EXPECT_NEAR covers values that need a stated tolerance.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace engine {
namespace {

TEST(Color, ArithmeticAndEquality) {
  EXPECT_EQ(Color(), Color::Clear());
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1.0f) * Color::Red(), Color(0.5f, 0, 0, 1));
  EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::White() / 2.0f, 0.5f * Color::White());
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  // The two lines bracket the equality tolerance for a single channel: a difference of 0.9e-5 is
  // equal, 1.1e-5 is not.
  EXPECT_TRUE(Color(0.5f, 0, 0, 1) == Color(0.5f + 0.9e-5f, 0, 0, 1));
  EXPECT_TRUE(Color(0.5f, 0, 0, 1) != Color(0.5f, 0, 0, 1.0f - 1.1e-5f));
  EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
  EXPECT_EQ(Color(0.2f, 0.9f, 0.4f, 5.0f).MaxColorComponent(), 0.9f);
  const Vector4 v = Color(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(Color(v), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(Color, HsvRoundTrip) {
  // Hue runs from 0 to 1, so green is 1/3. For (0.5, 0.25, 0.25), v is the largest channel, 0.5,
  // and s is (0.5 - 0.25) / 0.5 = 0.5. Greys have no hue and report 0.
  struct Case {
    Color rgb;
    float h, s, v;
  };
  for (const Case& c : {Case{Color::Red(), 0.0f, 1, 1},
                        {Color::Green(), 1.0f / 3, 1, 1},
                        {Color::Blue(), 2.0f / 3, 1, 1},
                        {Color(1, 0, 1), 5.0f / 6, 1, 1},
                        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
                        {Color::Gray(), 0.0f, 0, 0.5f},
                        {Color::Black(), 0.0f, 0, 0}}) {
    // Values outside the valid range expose an output that was never written.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb;
    EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb;
    EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb;
    EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
  }
  EXPECT_EQ(Color::HSVToRGB(1.0f, 1, 1), Color::Red());  // hue wraps
  EXPECT_EQ(Color::HSVToRGB(0.0f, 0, 2.0f), Color(2, 2, 2));
  // The last argument turns HDR off, so a brightness of 2 is clamped to white.
  EXPECT_EQ(Color::HSVToRGB(0.0f, 0, 2.0f, false), Color::White());
}

TEST(Color, GammaConversionsLeaveAlpha) {
  const Color c(0.5f, 0.0f, 1.0f, 0.25f);
  EXPECT_EQ(c.Linear(), Color(0.21404114f, 0.0f, 1.0f, 0.25f));
  const Color back = c.Linear().Gamma();
  EXPECT_NEAR(back.r, 0.5f, 1e-5f);
  EXPECT_EQ(back.a, 0.25f);
}

TEST(Color32, RoundsAndClampsFromColor) {
  struct Case {
    float in;
    std::uint8_t out;
  };
  // Scaling is by 255 with rounding: 0.2 gives 51, 0.5 gives 127.5 and so 128, 0.499 gives 127.2
  // and so 127. Values out of range clamp, and NaN becomes 0.
  for (const Case c :
       {Case{0.0f, 0}, {1.0f, 255}, {0.2f, 51}, {0.5f, 128}, {0.499f, 127}, {1.5f, 255}, {-1.0f, 0}, {NAN, 0}}) {
    EXPECT_EQ(Color32(Color(c.in, 0, 0, 1)).r, c.out) << c.in;
  }
  const Color back = Color32(51, 102, 255, 0);
  EXPECT_EQ(back, Color(0.2f, 0.4f, 1.0f, 0.0f));
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(128, 128, 128, 128));
}

}  // namespace
}  // namespace engine
