/*
 * Checks the easing curves against bit-exact samples from a JSON file and against a few constants,
 * then checks how unknown eases fall back. The sampled test goes from file to JSON groups to
 * Evaluate, one call for each sampled time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

nlohmann::json LoadVectors() {
  std::ifstream in(std::string(LINEGAME_VECTORS_DIR) + "/ease.json");
  // EXPECT is used because ASSERT needs a void function. A missing file yields an empty object,
  // and the caller's check for "groups" then stops the test.
  EXPECT_TRUE(in.good()) << "ease vectors missing";
  return in.good() ? nlohmann::json::parse(in) : nlohmann::json::object();
}

float FromBits(const std::string& hex) {
  // The hex text is the float's bit pattern, so no decimal rounding creeps in: "3f800000" gives
  // 1.0f.
  uint32_t bits = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

TEST(Easing, MatchesEverySampledVector) {
  nlohmann::json doc = LoadVectors();
  ASSERT_TRUE(doc.contains("groups"));
  int checked = 0;
  for (const auto& g : doc["groups"]) {
    const std::string name = g["ease"];
    Ease ease = Easing::FromName(name);
    // Unset is accepted only from the group that asks for it by name; otherwise a misspelt ease
    // would be tested as the fallback curve.
    ASSERT_TRUE(ease != Ease::Unset || name == "Unset") << "unknown ease " << name;
    const float duration = g["duration"];
    const float overshoot = g["overshootOrAmplitude"];
    const float period = g["period"];
    for (size_t i = 0; i < g["t"].size(); ++i) {
      const float t = g["t"][i];
      const float expected = FromBits(g["value_bits"][i]);
      const float got = Easing::Evaluate(ease, t, duration, overshoot, period);
      EXPECT_NEAR(got, expected, 1e-6) << name << " d=" << duration << " o=" << overshoot << " p=" << period
                                       << " t=" << t;
      ++checked;
    }
  }
  // Empty groups would otherwise pass without comparing anything.
  EXPECT_GT(checked, 0);
}

TEST(Easing, DocumentedCheckValues) {
  struct Case {
    Ease ease;
    float u;
    float expected;
  };
  // OutBack may exceed 1 on its way. OutCirc at 0.25 is sqrt(1 - 0.75^2) = 0.6614378.
  const Case cases[] = {
      {Ease::OutBack, 0.25f, 0.8174097f},   {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutBack, 0.75f, 1.0641365f},
      {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutCirc, 0.25f, 0.6614378f}, {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.u, 1.0f), c.expected, 1e-6) << Easing::Name(c.ease);
}

TEST(Easing, UnsetAndUnknownActAsOutQuad) {
  for (float u : {0.1f, 0.5f, 0.9f}) {
    const float outQuad = Easing::Evaluate(Ease::OutQuad, u, 1);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Unset, u, 1), outQuad);
    EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(99), u, 1), outQuad);
  }
  EXPECT_EQ(Easing::FromNumber(99), Ease::Unset);
  EXPECT_EQ(Easing::FromNumber(4), Ease::InOutSine);
  EXPECT_EQ(Easing::FromName("InOutSine"), Ease::InOutSine);
  EXPECT_EQ(Easing::Name(Ease::OutCubic), "OutCubic");
}
