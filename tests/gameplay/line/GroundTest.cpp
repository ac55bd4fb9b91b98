/*
 * Follows the line over the level's ground: turns at taps, the drop off the ledge and the landing
 * after it. Subscribers on the line's events note positions and times while PlayRoute and RunUntil
 * step the frames. The last two tests skip the route and place or turn the line by hand.
 */
#include "LevelFixture.h"
#include "engine/core/Objects.h"

namespace gameplay_test {
namespace {

using GroundTest = LevelFixture;

TEST_F(GroundTest, TurnsAlternateAtTheTapsAndAirborneTapsAreLost) {
  std::vector<engine::Vector3> turns;
  std::vector<double> leaves, landings;
  line_->OnTurn.Add([&] { turns.push_back(Position()); });
  // Times are kept relative to the start of the run, so they can be set against the route's own
  // times.
  line_->OnLeaving.Add([&] { leaves.push_back(engine::Time::GameTime() - start_); });
  line_->OnLanding.Add([&] { landings.push_back(engine::Time::GameTime() - start_); });

  PlayRoute(3.3);  // start, turn, turn, then off the ledge
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_NEAR(turns[0].z, 10.0f, 0.2f);
  EXPECT_NEAR(turns[1].x, -10.0f, 0.2f);
  // The second heading (yaw -90) is stored as 270 and the turns alternate.
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_TRUE(landings.empty());
  // Leaving ends the segment: nothing is being stretched in the air.
  EXPECT_FALSE(line_->LastTail);
  EXPECT_TRUE(line_->Falling());

  Tap();  // airborne: lost
  EXPECT_EQ(turns.size(), 2u);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);

  RunUntil(start_ + 4.0);
  ASSERT_EQ(landings.size(), 1u);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_GT(landings[0], leaves[0]);
  EXPECT_TRUE(line_->LastTail);  // landing starts a new segment
  EXPECT_FALSE(line_->Falling());
}

TEST_F(GroundTest, LandingEffectAppearsBelowTheLineAndGoesAfterTwoSeconds) {
  double landed = -1;
  engine::Vector3 at;
  // Time and place are taken inside the callback because the line runs on before PlayRoute
  // returns.
  line_->OnLanding.Add([&] {
    landed = engine::Time::GameTime();
    at = Position();
  });
  PlayRoute(4.0);
  ASSERT_GT(landed, 0);
  engine::GameObject* effect = engine::GameObject::Find("LineLanding");
  ASSERT_NE(effect, nullptr);
  engine::Ref<engine::GameObject> handle(effect);
  const engine::Vector3 p = effect->GetTransform()->Position();
  EXPECT_NEAR(p.x, at.x, 1e-4f);
  // Half a unit below the line's centre, then 0.2 back up: 0.3 under the centre in all.
  EXPECT_NEAR(p.y, at.y - 0.5f + 0.2f, 1e-4f);
  EXPECT_NEAR(p.z, at.z, 1e-4f);
  EXPECT_NEAR(effect->GetTransform()->EulerAngles().x, 90.0f, 1e-3f);
  // The two checks sit 0.05 s either side of the two-second lifetime.
  RunUntil(landed + 1.95);
  EXPECT_TRUE(handle);
  RunUntil(landed + 2.05);
  EXPECT_FALSE(handle);
}

TEST_F(GroundTest, AStartingTapInTheAirIsLost) {
  line_->GetTransform()->SetPosition({0, 3, 0});
  // Falling is already true with no frame run since the move.
  ASSERT_TRUE(line_->Falling());
  Tap();
  EXPECT_FALSE(line_->Started);
}

TEST_F(GroundTest, ALineFacingNeitherHeadingTurnsToTheFirst) {
  struct Case {
    float yaw;
    float after;
  };
  // A yaw of 0 is the first heading, so it goes to the second, 270. The other yaws go to 0: 270
  // and -90 are both the second heading, and 45 matches neither.
  for (const Case c : {Case{45, 0}, Case{0, 270}, Case{270, 0}, Case{-90, 0}}) {
    line_->GetTransform()->SetEulerAngles({0, c.yaw, 0});
    line_->Turn();
    EXPECT_NEAR(Yaw(), c.after, 1e-3f) << "from yaw " << c.yaw;
  }
}

}  // namespace
}  // namespace gameplay_test
