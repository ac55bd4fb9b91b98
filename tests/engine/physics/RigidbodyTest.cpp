/*
 * Runs rigid bodies through the frame loop or through single physics steps and compares position
 * and velocity with values worked out by hand. Frames(n) advances by rendered frames, by default a
 * sixtieth of a second, while physics moves in fixed steps of 0.02, so the exact checks take the
 * number of steps from StepIndex(). Calls to Physics::Simulate run one step of a chosen length
 * without a frame. Gravity, ignored layer pairs and project settings are global, and tests here
 * change them as they go.
 */
#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallingBoxLandsAndRestsOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* rb = Body("Crate", {0, 3, 0}, {1, 1, 1});
  // Three seconds; the fall of 2.5 units takes about 0.7, which leaves the rest for settling. The
  // centre then stands half a box, 0.5, above the floor.
  Frames(180);
  EXPECT_NEAR(rb->GetTransform()->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->Velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(rb->GetTransform()->Position().x, 0.0f, 1e-3f);
  EXPECT_TRUE(rb->GetTransform()->Rotation() == Quaternion::Identity());
}

// One gravity setting and the number of fixed steps to let the body fall.
struct FallCase {
  Vector3 gravity;
  int steps;
};

class FreeFallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

// One simulation step per fixed step: the position after n steps of semi-implicit Euler is
// y0 + g·dt²·n(n+1)/2, whatever the frame lengths that produced the steps.
TEST_P(FreeFallTest, FollowsGravityOneStepPerFixedStep) {
  Physics::SetGravity(GetParam().gravity);
  Rigidbody* rb = Body("Crate", {0, 100, 0}, {1, 1, 1});
  rb->SetAngularDrag(0);
  int frames = 0;
  // A frame of 1/60 is shorter than a step of 0.02, so one frame adds at most one step and the
  // loop cannot overshoot the target.
  while (StepIndex() < GetParam().steps) {
    FrameLoop::RunFrame(1.0 / 60);
    ++frames;
  }
  ASSERT_EQ(StepIndex(), GetParam().steps);
  double n = GetParam().steps, dt = 0.02;
  // For gravity -20 and 25 steps: 100 - 20 * 0.0004 * 25 * 26 / 2 = 97.4, with a velocity of -20 *
  // 0.02 * 25 = -10.
  EXPECT_NEAR(rb->GetTransform()->Position().y, 100 + GetParam().gravity.y * dt * dt * n * (n + 1) / 2, 2e-3);
  EXPECT_NEAR(rb->Velocity().y, GetParam().gravity.y * dt * n, 1e-3);
  EXPECT_GT(frames, GetParam().steps);  // 60 fps frames: some frames run no step
}

INSTANTIATE_TEST_SUITE_P(Gravity, FreeFallTest,
                         ::testing::Values(FallCase{{0, -9.81f, 0}, 10}, FallCase{{0, -20, 0}, 25},
                                           FallCase{{0, 0, 0}, 5}));

TEST_F(RigidbodyTest, GravityChangesAtRunTimeAndWakesSleepingBodies) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* rb = Body("Crate", {0, 0.5f, 0}, {1, 1, 1});
  rb->Sleep();
  Frames(10);
  EXPECT_TRUE(rb->IsSleeping());
  // The body is asleep, so the new gravity moves it only if the change also wakes it. Half a
  // second upwards at 9.81 lifts it by about 1.2, well past y = 1.
  Physics::SetGravity({0, 9.81f, 0});
  EXPECT_EQ(Physics::Gravity(), Vector3(0, 9.81f, 0));
  Frames(30);
  EXPECT_GT(rb->GetTransform()->Position().y, 1.0f);
}

TEST_F(RigidbodyTest, UseGravityOffAndFrozenPositionStayPut) {
  Rigidbody* floating = Body("Floating", {0, 5, 0}, {1, 1, 1}, false);
  Rigidbody* frozen = Body("Frozen", {5, 5, 0}, {1, 1, 1});
  // Only y and the rotation are frozen. Gravity is left on and must have no effect, while the push
  // along x must still work.
  frozen->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  frozen->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Frames(30);
  EXPECT_FLOAT_EQ(floating->GetTransform()->Position().y, 5);
  EXPECT_FLOAT_EQ(frozen->GetTransform()->Position().y, 5);
  EXPECT_NEAR(frozen->GetTransform()->Position().x, 5 + 1 * 0.02f * StepIndex(), 1e-3);
}

// A way of applying force and the velocity change it should give.
struct ForceCase {
  ForceMode mode;
  float expectedDeltaV;  // for a force of 10 on a body of mass 2, step 0.02
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Two pushes of 4 and 6 before one step must add up to 10. The second step gets no new push, so an
// unchanged velocity shows that the first step used the force up.
TEST_P(ForceModeTest, ChangesVelocityAtTheNextStepAndAccumulates) {
  Rigidbody* rb = Body("Crate", {0, 0, 0}, {1, 1, 1}, false);
  rb->SetMass(2);
  rb->AddForce({0, 4, 0}, GetParam().mode);
  rb->AddForce({0, 6, 0}, GetParam().mode);
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());  // nothing happens before the step
  Physics::Simulate(0.02f);
  EXPECT_NEAR(rb->Velocity().y, GetParam().expectedDeltaV, 1e-5);
  Physics::Simulate(0.02f);
  EXPECT_NEAR(rb->Velocity().y, GetParam().expectedDeltaV, 1e-5);  // consumed by one step
}

// Force divides by mass and scales with the step, 10 / 2 * 0.02 = 0.1; Acceleration skips the
// mass, 10 * 0.02 = 0.2; Impulse skips the step, 10 / 2 = 5; VelocityChange skips both.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f}, ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5}, ForceCase{ForceMode::VelocityChange, 10}));

TEST_F(RigidbodyTest, ContinuousForceScalesWithTheStepButVelocityChangeDoesNot) {
  // A jump pad's force of power × mass for one step gives power × step.
  Rigidbody* a = Body("A", {0, 0, 0}, {1, 1, 1}, false);
  Rigidbody* b = Body("B", {5, 0, 0}, {1, 1, 1}, false);
  a->SetMass(3);
  b->SetMass(3);
  // 1500 / 3 * 0.01 = 5, so the mass cancels out and the step length does not. The other body gets
  // its 7 whatever the mass or step.
  a->AddForce({0, 500 * a->Mass(), 0}, ForceMode::Force);
  b->AddForce({0, 7, 0}, ForceMode::VelocityChange);
  Physics::Simulate(0.01f);
  EXPECT_NEAR(a->Velocity().y, 5, 1e-4);
  EXPECT_NEAR(b->Velocity().y, 7, 1e-4);
}

// A detection mode and whether a fast body is expected to slip through a thin wall with it.
struct CcdCase {
  CollisionDetectionMode mode;
  bool passesThrough;
};

class TunnelTest : public PhysicsTest, public ::testing::WithParamInterface<CcdCase> {};

TEST_P(TunnelTest, FastBoxAndThinWall) {
  // The wall spans x = 9.95 to 10.05. The body's centre goes 4, 8, 12, and with a half width of
  // 0.25 it covers 7.75 to 8.25 and then 11.75 to 12.25, touching the wall at neither step.
  Box("Wall", {10, 0, 0}, {0.1f, 5, 5});
  Rigidbody* rb = Body("Bullet", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
  rb->SetCollisionDetectionMode(GetParam().mode);
  rb->SetVelocity({200, 0, 0});  // 4 units per step: no step ends inside the wall
  Frames(10, 0.02);
  float x = rb->GetTransform()->Position().x;
  if (GetParam().passesThrough) {
    EXPECT_GT(x, 10.05f);
  } else {
    // A stopped body has its centre near 9.95 - 0.25 = 9.7, so these bounds demand that it was
    // halted at the wall and not far short of it.
    EXPECT_LT(x, 9.95f);
    EXPECT_GT(x, 9.0f);
    EXPECT_LT(rb->Velocity().x, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TunnelTest,
                         ::testing::Values(CcdCase{CollisionDetectionMode::Discrete, true},
                                           CcdCase{CollisionDetectionMode::Continuous, false},
                                           CcdCase{CollisionDetectionMode::ContinuousDynamic, false},
                                           CcdCase{CollisionDetectionMode::ContinuousSpeculative, false}));

TEST_F(RigidbodyTest, KinematicSwitchKeepsThePlace) {
  Rigidbody* rb = Body("Line", {0, 10, 0}, {1, 1, 1});
  Frames(20);
  Vector3 before = rb->GetTransform()->Position();
  ASSERT_LT(before.y, 9.5f);
  // The switch must keep the place reached in the fall and drop the velocity, both at once, before
  // another step runs.
  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->GetTransform()->Position(), before);
  EXPECT_EQ(rb->Position(), before);
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored by a kinematic body
  Frames(30);
  EXPECT_EQ(rb->GetTransform()->Position(), before);
  // Falling must resume from the same place. Had the ignored push of 100 been stored, it would
  // throw the body upwards here and the last check would fail.
  rb->SetIsKinematic(false);
  EXPECT_EQ(rb->Position(), before);
  Frames(10);
  EXPECT_LT(rb->GetTransform()->Position().y, before.y - 0.01f);
}

TEST_F(RigidbodyTest, TransformMovedEveryFrameKeepsFallingUnderGravity) {
  Rigidbody* rb = Body("Line", {0, 50, 0}, {1, 1, 1});
  // This writes the transform every frame while physics moves the same object. Passing the move on
  // to the body must neither reset its falling speed nor count as speed along z.
  rb->GetGameObject()->AddComponent<Mover>()->velocity = {0, 0, 10};
  Frames(60);
  Vector3 p = rb->GetTransform()->Position();
  EXPECT_NEAR(p.z, 10.0f, 1e-3f);  // moved by translation only
  // Fewer steps than frames have run, so the expected fall is computed from the step count and not
  // from 60.
  double n = StepIndex(), dt = 0.02;
  EXPECT_NEAR(p.y, 50 - 9.81 * dt * dt * n * (n + 1) / 2, 5e-3);
  EXPECT_NEAR(rb->Velocity().y, -9.81 * dt * n, 1e-3);
  EXPECT_NEAR(rb->Velocity().z, 0, 1e-4);
}

TEST_F(RigidbodyTest, MovePositionAndTeleport) {
  Rigidbody* rb = Body("Crate", {0, 0, 0}, {1, 1, 1}, false);
  // MovePosition takes effect at the next step, so the transform has not moved yet. SetPosition
  // further down shows at once in both the transform and the body.
  rb->MovePosition({3, 0, 0});
  EXPECT_EQ(rb->GetTransform()->Position(), Vector3::Zero());
  Physics::Simulate(0.02f);
  EXPECT_EQ(rb->GetTransform()->Position(), Vector3(3, 0, 0));
  rb->SetPosition({-2, 1, 0});
  EXPECT_EQ(rb->GetTransform()->Position(), Vector3(-2, 1, 0));
  EXPECT_EQ(rb->Position(), Vector3(-2, 1, 0));
}

TEST_F(RigidbodyTest, ColliderAddedAfterTheBodyBecomesItsShape) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* g = GameObject::Create("Crate");
  g->GetTransform()->SetPosition({0, 2, 0});
  // The body exists before it has a collider, so adding the box and then resizing it must both
  // reach the existing body. A box 2 high rests with its centre at y = 1, which shows that the new
  // size was used.
  auto* rb = g->AddComponent<Rigidbody>();
  auto* box = g->AddComponent<BoxCollider>();
  box->SetSize({2, 2, 2});
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  Frames(120);
  EXPECT_NEAR(g->GetTransform()->Position().y, 1.0f, 0.02f);
  // Disabling the floor drops the crate.
  GameObject::Find("Floor")->GetComponent<BoxCollider>()->SetEnabled(false);
  // The crate was at rest, so it falls only if losing its support sets it moving again.
  Frames(30);
  EXPECT_LT(g->GetTransform()->Position().y, 0.5f);
}

TEST_F(RigidbodyTest, LayerCollisionMatrix) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->SetLayer(10);
  Rigidbody* ghost = Body("Ghost", {0, 2, 0}, {1, 1, 1});
  ghost->GetGameObject()->SetLayer(9);
  Rigidbody* solid = Body("Solid", {3, 2, 0}, {1, 1, 1});
  // The pair is given as (9, 10) and read back as (10, 9), since the order of the layers does not
  // matter. The solid body, on neither layer, shows that the floor still holds others.
  Physics::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
  Frames(90);
  EXPECT_LT(ghost->GetTransform()->Position().y, -1.0f);
  EXPECT_NEAR(solid->GetTransform()->Position().y, 0.5f, 0.02f);
  Physics::IgnoreLayerCollision(9, 10, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
}

TEST_F(RigidbodyTest, ProjectSettingsGravityAndIgnoredPairs) {
  ProjectSettings::LoadFromText(R"({"physics": {"gravity": [0, -20, 0], "ignoreLayerCollisions": [[11, 12]]}})",
                                "test.json");
  // Loading only parses the text; this call carries the values over to the physics settings.
  Physics::ApplySettings();
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 11));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 11));
  Physics::IgnoreLayerCollision(11, 12, false);

  LogCapture cap;
  // Three separate mistakes: gravity is not an array, [1] is not a pair, and [40, 2] is a pair
  // with a layer outside 0..31. Each must be reported without stopping the others from being read.
  ProjectSettings::LoadFromText(R"({"physics": {"gravity": "down", "ignoreLayerCollisions": [[1], [40, 2]]}})",
                                "bad.json");
  Physics::ApplySettings();
  EXPECT_TRUE(
      cap.Contains("[Physics] ProjectSettings physics.gravity must be an array of three numbers; kept the default."));
  EXPECT_TRUE(cap.Contains(
      "[Physics] ProjectSettings physics.ignoreLayerCollisions: an entry is not a pair of layers; skipped."));
  EXPECT_TRUE(cap.Contains("[Physics] IgnoreLayerCollision: layers 40 and 2 must lie in 0..31; ignored."));
  // The refused value leaves gravity at the -20 applied earlier in this test.
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));

  cap.Clear();
  // -1e39 is a valid double but exceeds the largest float, about 3.4e38, so it would become
  // infinite when narrowed.
  ProjectSettings::LoadFromText(R"({"physics": {"gravity": [0, -1e39, 0]}})", "far.json");
  Physics::ApplySettings();
  EXPECT_TRUE(
      cap.Contains("[Physics] ProjectSettings physics.gravity[1]: -1e+39 is not a finite float; kept the default."));
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -20, 0));
  // Replaces the bad text, so that it is not what a later ApplySettings call reads.
  ProjectSettings::LoadFromText("{}", "empty.json");
}

TEST_F(RigidbodyTest, BadValuesAreRefused) {
  Rigidbody* rb = Body("Crate", {0, 0, 0}, {1, 1, 1});
  // The capture has to exist before the refused calls, because it checks what they log.
  LogCapture cap;
  rb->SetMass(-1);
  rb->SetVelocity({NAN, 0, 0});
  EXPECT_FLOAT_EQ(rb->Mass(), 1);
  EXPECT_EQ(rb->Velocity(), Vector3::Zero());
  EXPECT_TRUE(cap.Contains("[Physics] Rigidbody mass must be positive and finite, got -1; kept 1."));
  // One error for each refused setter, the negative mass and the NaN velocity.
  EXPECT_EQ(cap.Count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace physics_test
