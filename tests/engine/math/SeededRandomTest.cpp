/*
 * Pins the seeded generator to exact outputs, first from a JSON file of vectors and then from
 * sequences written in the code, and checks its bounds and seed handling. Each SeededRandom object
 * holds its own state and draws advance it, so a comparison has to start from a fresh generator
 * and draw in the stated order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/SeededRandom.h"

namespace engine {
namespace {

nlohmann::json LoadVectors() {
  std::ifstream in(LINEGAME_VECTORS_DIR "/random.json");
  EXPECT_TRUE(in.good()) << "missing " LINEGAME_VECTORS_DIR "/random.json";
  // With exceptions off, a missing or malformed file gives a discarded value that is not an
  // object, and the caller's ASSERT stops there.
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::vector<std::int32_t> RawDraws(std::int32_t seed, int count) {
  SeededRandom rng(seed);
  std::vector<std::int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(rng.Next());
  return out;
}

TEST(SeededRandom, MatchesSharedVectors) {
  const nlohmann::json vectors = LoadVectors();
  ASSERT_TRUE(vectors.is_object());
  ASSERT_FALSE(vectors["seeds"].empty());
  for (const auto& entry : vectors["seeds"]) {
    const auto seed = entry["seed"].get<std::int32_t>();
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(RawDraws(seed, 10), entry["next_raw"].get<std::vector<std::int32_t>>());
    for (const auto& [range, expected] : entry["next_0_n"].items()) {
      // Each expected list starts at the seed's first draw, so the generator is rebuilt for every
      // range.
      SeededRandom rng(seed);
      const std::int32_t n = std::stoi(range);
      for (const auto& value : expected) EXPECT_EQ(rng.Next(n), value.get<std::int32_t>()) << "[0, " << n << ")";
    }
    SeededRandom rng(seed);
    for (const auto& text : entry["next_double"]) {
      // 17 significant digits round-trip a double exactly.
      EXPECT_EQ(rng.NextDouble(), std::strtod(text.get<std::string>().c_str(), nullptr)) << text;
    }
  }
}

TEST(SeededRandom, MatchesPublishedSequences) {
  EXPECT_EQ(RawDraws(0, 10), (std::vector<std::int32_t>{1559595546, 1755192844, 1649316166, 1198642031, 442452829,
                                                        1200195957, 1945678308, 949569752, 2099272109, 587775847}));
  SeededRandom ranged(42);
  // These are the doubles below scaled by 100 and truncated: 0.668 gives 66, 0.1409 gives 14.
  for (int expected : {66, 14, 12, 52, 16, 26, 72, 51, 17, 76}) EXPECT_EQ(ranged.Next(0, 100), expected);
  SeededRandom unit(42);
  for (double expected :
       {0.66810646591154232, 0.14090729837348093, 0.12551828945312568, 0.52276427602524134, 0.16843422416990353}) {
    EXPECT_EQ(unit.NextDouble(), expected);
  }
}

TEST(SeededRandom, SeedSignDoesNotMatter) {
  for (std::int32_t seed : {1, 42, 161803398, 161803399, 1000000007, INT32_MAX}) {
    EXPECT_EQ(RawDraws(seed, 200), RawDraws(-seed, 200)) << seed;
  }
  // |INT32_MIN| does not fit in 32 bits and counts as INT32_MAX.
  EXPECT_EQ(RawDraws(INT32_MIN, 200), RawDraws(INT32_MAX, 200));
}

TEST(SeededRandom, RangesStayInBoundsForAnySeed) {
  for (std::int32_t seed : {0, 7, -123456, 2000000000, INT32_MIN}) {
    SeededRandom rng(seed);
    for (int i = 0; i < 500; ++i) {
      const std::int32_t raw = rng.Next();
      ASSERT_GE(raw, 0);
      ASSERT_LT(raw, SeededRandom::kModulus);
      const double d = rng.NextDouble();
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
      const std::int32_t small = rng.Next(-5, 5);
      ASSERT_GE(small, -5);
      ASSERT_LT(small, 5);
      const std::int32_t wide = rng.Next(INT32_MIN, INT32_MAX);  // wider than the modulus
      ASSERT_LT(wide, INT32_MAX);
    }
  }
}

TEST(SeededRandom, BoundedDrawsScaleOneRawValue) {
  SeededRandom a(99), b(99);
  for (int i = 0; i < 50; ++i) {
    // Both generators share a seed and advance together, so a bounded draw that used more or fewer
    // raw values would break the match on the next pass. A unit of 0.25 would give 250 + 10 = 260.
    const double unit = b.NextDouble();
    EXPECT_EQ(a.Next(10, 1010), static_cast<std::int32_t>(unit * 1000) + 10);
  }
  SeededRandom c(5);
  // Empty and inverted ranges return the lower bound, or 0 in the one-argument form.
  EXPECT_EQ(c.Next(0), 0);
  EXPECT_EQ(c.Next(-3), 0);
  EXPECT_EQ(c.Next(8, 8), 8);
  EXPECT_EQ(c.Next(9, 2), 9);
}

TEST(SeededRandom, LargeRangeSpreadsOverBothHalves) {
  SeededRandom rng(2024);
  int negative = 0;
  for (int i = 0; i < 1000; ++i) negative += rng.Next(INT32_MIN, INT32_MAX) < 0 ? 1 : 0;
  // An even split gives about 500 with a standard deviation near 16, and the fixed seed makes the
  // count the same on each run.
  EXPECT_GT(negative, 400);
  EXPECT_LT(negative, 600);
}

}  // namespace
}  // namespace engine
