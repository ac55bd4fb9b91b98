/*
 * Runs the transform tweens for moving, scaling, rotating and jumping on objects in a fresh scene,
 * and reads the pose back halfway and at the end. Halfway values tell paths apart that share an
 * end point. The last test covers killing by transform, a target destroyed midway and a null
 * transform.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
// Adds one object to the fresh world. The base SetUp has to run first, because it resets the world
// and creates the scene. The pointer is borrowed and must not be used once a test has destroyed
// the object.
class TransformTweensTest : public TweenFixture {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    t = GameObject::Create("Moved")->GetTransform();
  }
  Transform* t = nullptr;
};
}  // namespace

TEST_F(TransformTweensTest, MovesAndSingleAxes) {
  Transform* parent = GameObject::Create("Parent")->GetTransform();
  parent->SetPosition({10, 0, 0});
  t->SetParent(parent, false);
  // Two tweens move one transform at once, so neither may overwrite the other's axis. Under the
  // parent at x = 10, a local x of 4 is 14 in the world.
  TransformTweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear);
  TransformTweens::MoveZ(t, -2, 1).SetEase(Ease::Linear);
  Frames(10);
  EXPECT_NEAR(t->LocalPosition().x, 4.0f, 1e-5);
  EXPECT_NEAR(t->Position().x, 14.0f, 1e-5);
  EXPECT_NEAR(t->Position().z, -2.0f, 1e-5);
  TransformTweens::Move(t, {1, 2, 3}, 0.5f);
  TransformTweens::Scale(t, 2.0f, 0.5f);
  Frames(5);
  EXPECT_EQ(t->Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(t->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TransformTweensTest, FastRotationTakesTheShorterWayAndBeyond360TheGivenOne) {
  Transform* other = GameObject::Create("Other")->GetTransform();
  // From 350 to 10 is 20 degrees upwards or 340 downwards. Halfway that is 360 against 350 - 170 =
  // 180; at the end both stand at 10, so only the middle check separates the modes.
  t->SetEulerAngles({0, 350, 0});
  other->SetEulerAngles({0, 350, 0});
  TransformTweens::Rotate(t, {0, 10, 0}, 1, RotateMode::Fast).SetEase(Ease::Linear);
  TransformTweens::Rotate(other, {0, 10, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(5);
  // Fast goes up through 360; beyond-360 goes down through 180 as a plain vector.
  EXPECT_NEAR(Quaternion::Angle(t->Rotation(), Quaternion::Euler(0, 0, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(other->Rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
  Frames(5);
  EXPECT_NEAR(t->EulerAngles().y, 10.0f, 1e-3);
  EXPECT_NEAR(other->EulerAngles().y, 10.0f, 1e-3);
}

TEST_F(TransformTweensTest, AxisAddModesTurnByTheGivenAmount) {
  t->SetEulerAngles({0, 30, 0});
  // 270 is more than half a turn, so taking the shortest way would turn 90 degrees backwards. The
  // added amount must be kept: 30 + 135 = 165 halfway, 30 + 270 = 300 at the end.
  TransformTweens::Rotate(t, {0, 270, 0}, 1, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(Quaternion::Angle(t->Rotation(), Quaternion::Euler(0, 165, 0)), 0.0f, 0.05f);
  Frames(5);
  EXPECT_NEAR(Quaternion::Angle(t->Rotation(), Quaternion::Euler(0, 300, 0)), 0.0f, 0.05f);
}

TEST_F(TransformTweensTest, JumpHopsAndLandsOnTarget) {
  t->SetPosition({0, 0, 0});
  float highest = 0;
  Sequence s = TransformTweens::Jump(t, {4, 1, 0}, 5, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
    highest = std::max(highest, t->Position().y);
  });
  Frames(5);
  EXPECT_NEAR(t->Position().x, 2.0f, 1e-4);
  EXPECT_NEAR(t->Position().y, 5.0f + 0.75f, 1e-4);  // top of the hop plus out-quad share of the rise
  Frames(5);
  EXPECT_EQ(t->Position(), (Vector3{4, 1, 0}));
  // The height is sampled once a frame, so this bounds the sampled positions and not the whole
  // curve.
  EXPECT_LE(highest, 5.75f + 1e-4);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TransformTweensTest, KillByTransformAndDestroyedTarget) {
  TransformTweens::LocalMove(t, {5, 0, 0}, 1);
  TransformTweens::Rotate(t, {0, 90, 0}, 1);
  EXPECT_TRUE(Tweens::IsTweening(t));
  // Kill returns how many tweens it ended: the move and the rotation.
  EXPECT_EQ(TransformTweens::Kill(t), 2);
  EXPECT_FALSE(Tweens::IsTweening(t));

  TransformTweens::Move(t, {5, 0, 0}, 1);
  Frames(1);
  Destroy(t->GetGameObject());
  // Destroy takes effect at the end of this frame, so the tween still meets a live target here and
  // a missing one in the frames after.
  Frames(1);
  Frames(3);
  EXPECT_EQ(Tweens::TotalActive(), 0);

  LogCapture cap;
  EXPECT_FALSE(TransformTweens::Move(nullptr, {}, 1).IsActive());
  EXPECT_TRUE(cap.Contains("[Tweens] Can't tween a missing transform"));
}
