// Scroll view motion against hand-worked numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollPhysics.h"

using namespace engine;

namespace {

TEST(ScrollPhysicsTest, OffsetBringsContentBackInsideTheView) {
  struct Case {
    Rect content;
    Vector2 delta;
    ScrollMovement movement;
    Vector2 expected;
  };
  const Rect view{0, 0, 100, 100};
  const Case cases[] = {
      {{0, -200, 100, 300}, {0, 0}, ScrollMovement::Elastic, {0, 0}},      // top edge at the top: at rest
      {{0, -200, 100, 300}, {0, -10}, ScrollMovement::Elastic, {0, 10}},   // pulled down: gap at the top
      {{0, -200, 100, 300}, {0, 250}, ScrollMovement::Clamped, {0, -50}},  // pushed past the bottom
      {{10, 0, 300, 100}, {0, 0}, ScrollMovement::Elastic, {-10, 0}},      // gap at the left
      {{-250, 0, 300, 100}, {0, 0}, ScrollMovement::Elastic, {50, 0}},     // gap at the right
      {{0, -200, 100, 300}, {0, -10}, ScrollMovement::Unrestricted, {0, 0}},
  };
  for (const Case& c : cases) {
    Vector2 o = ScrollPhysics::Offset(view, c.content, c.delta, true, true, c.movement);
    EXPECT_FLOAT_EQ(o.x, c.expected.x);
    EXPECT_FLOAT_EQ(o.y, c.expected.y);
  }
  // A disabled axis is never corrected.
  EXPECT_FLOAT_EQ(ScrollPhysics::Offset(view, {10, 0, 300, 100}, {}, false, true, ScrollMovement::Clamped).x, 0);
}

TEST(ScrollPhysicsTest, SmallContentRestsAtItsPivotEdge) {
  // 40 high content with its pivot at the top in a 100 high view: treated as 100 high, hanging
  // from its top edge, so it does not get pulled to the bottom.
  const Rect view{0, 0, 100, 100};
  Rect e = ScrollPhysics::EffectiveContent(view, {0, 60, 100, 40}, {0.5f, 1});
  EXPECT_FLOAT_EQ(e.y, 0);
  EXPECT_FLOAT_EQ(e.height, 100);
  EXPECT_FLOAT_EQ(ScrollPhysics::Offset(view, e, {}, true, true, ScrollMovement::Elastic).y, 0);
}

TEST(ScrollPhysicsTest, RubberBandShrinksAndNeverReachesTheViewSize) {
  EXPECT_FLOAT_EQ(ScrollPhysics::RubberDelta(0, 100), 0);
  // 100 px over a 100 px view: (1 - 1 / 1.55) * 100.
  EXPECT_NEAR(ScrollPhysics::RubberDelta(100, 100), 35.4839f, 1e-3f);
  EXPECT_NEAR(ScrollPhysics::RubberDelta(-100, 100), -35.4839f, 1e-3f);
  EXPECT_LT(ScrollPhysics::RubberDelta(1e6f, 100), 100);
  EXPECT_LT(ScrollPhysics::RubberDelta(10, 100), 10);
  EXPECT_FLOAT_EQ(ScrollPhysics::RubberDelta(10, 0), 0);  // a collapsed view shows nothing, no division by zero
}

TEST(ScrollPhysicsTest, SpringSettlesOnTheTargetWithoutOvershoot) {
  float v = 0, x = 50;
  float last = x;
  for (int i = 0; i < 120; ++i) {
    x = ScrollPhysics::SmoothDamp(x, 0, v, 0.1f, 1.0f / 60);
    EXPECT_GE(x, 0);
    EXPECT_LE(x, last);
    last = x;
  }
  EXPECT_NEAR(x, 0, 0.01f);
}

TEST(ScrollPhysicsTest, InertiaKeepsTheRateOfItsDecelerationPerSecond) {
  // Two half-second steps equal one second: 1000 * 0.135.
  float v = ScrollPhysics::Decelerate(ScrollPhysics::Decelerate(1000, 0.135f, 0.5f), 0.135f, 0.5f);
  EXPECT_NEAR(v, 135, 0.01f);
  EXPECT_FLOAT_EQ(ScrollPhysics::Decelerate(1.2f, 0.135f, 0.5f), 0);  // slower than a pixel a second: stops
}

}  // namespace
