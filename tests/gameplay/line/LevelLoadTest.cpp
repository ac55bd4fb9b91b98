/*
 * Checks what the line has set up once the level is loaded, then how its speed changes over time.
 * The first test only reads the state and log left by loading, while the second steps frames
 * through SetSpeed changes.
 */
#include "LevelFixture.h"
#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"

namespace gameplay_test {
namespace {

using LevelLoadTest = LevelFixture;

TEST_F(LevelLoadTest, PreparesFromTheCatalogueAndLogsItsOwnLines) {
  EXPECT_EQ(line_->CurrentLevelData.nameKey, "TestLevel");
  EXPECT_FLOAT_EQ(line_->PlayerSpeed, 2.0f);
  EXPECT_EQ(engine::Physics::Gravity(), engine::Vector3(0, -9.81f, 0));
  EXPECT_TRUE(Log().Contains("Current music delay: 0"));
  EXPECT_TRUE(Log().Contains("Successfully load TestLevel.\nPlayer speed: 2\nScene gravity: (0.00, -9.81, 0.00)"));
  EXPECT_FALSE(line_->Started);
  // The headings are normalised and the line faces the first.
  EXPECT_EQ(line_->direction2, engine::Vector3(0, 270, 0));
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
  EXPECT_EQ(Log().Count(engine::LogLevel::Error), 0);
}

TEST_F(LevelLoadTest, TimedSpeedChangesReachTheirTargetAndEndWithTheLine) {
  line_->SetSpeed(4.0f, 0.5f);
  RunUntil(engine::Time::GameTime() + 0.25);
  EXPECT_GT(line_->PlayerSpeed, 2.0f);
  EXPECT_LT(line_->PlayerSpeed, 4.0f);
  // Together with the 0.25 s above this makes 0.55 s, just past the half-second change.
  RunUntil(engine::Time::GameTime() + 0.3);
  EXPECT_FLOAT_EQ(line_->PlayerSpeed, 4.0f);
  // A change still running when the line goes ends quietly.
  line_->SetSpeed(1.0f, 1.0f);
  // Started while the one-second change is still running, then the line is destroyed before either
  // can finish.
  line_->SetSpeed(3.0f, 0.2f);
  engine::Destroy(line_->GetGameObject());
  Frames(30);
}

}  // namespace
}  // namespace gameplay_test
