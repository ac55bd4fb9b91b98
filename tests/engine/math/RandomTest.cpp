/*
 * Checks the shared random generator by reseeding it and testing many draws against their bounds.
 * State is static, so calling InitState before a sequence is what makes it repeatable.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MathTestUtil.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

std::vector<float> Draw(int seed) {
  Random::InitState(seed);
  std::vector<float> values;
  for (int i = 0; i < 8; ++i) values.push_back(Random::Value());
  return values;
}

TEST(Random, SeedingRepeatsTheSequence) {
  EXPECT_EQ(Draw(7), Draw(7));
  EXPECT_NE(Draw(7), Draw(8));
}

TEST(Random, StaysInsideItsRanges) {
  Random::InitState(123);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float f = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    const int n = Random::Range(-3, 2);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 2);
    // The upper int bound is exclusive, so 1 is the highest value; 2000 draws over five values
    // should meet both ends.
    sawLow = sawLow || n == -3;
    sawHigh = sawHigh || n == 1;
    ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
    ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    ASSERT_NEAR(Random::Rotation().Magnitude(), 1.0f, 1e-5f);
    const Color c = Random::ColorHSV();
    ASSERT_EQ(c.a, 1.0f);
    ASSERT_LE(c.MaxColorComponent(), 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An inverted range gives its first argument.
  EXPECT_EQ(Random::Range(5, -1), 5);
  // This span is 2^32 - 1, which does not fit in an int.
  const int wide = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

}  // namespace
}  // namespace engine
