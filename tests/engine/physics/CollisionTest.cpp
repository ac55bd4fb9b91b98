/*
 * Runs small scenes for a number of frames and checks which collision callbacks arrive, how often,
 * and with what normals, colliders and velocities. Recorder components on the objects log each
 * callback and keep the Collision, so the tests can inspect them after the frames have run. Where
 * a test must react during the run, it hangs a lambda on the recorder, which is called after the
 * collision has been stored.
 */
#include "PhysicsTestUtil.h"

namespace physics_test {
namespace {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, LineHittingAWallGetsAContactPointingBackAtIt) {
  Box("Floor", {0, -0.5f, 0}, {4, 1, 40});
  // The near face lies at z = 10 - 0.5 = 9.5, the value the contact points are checked against.
  GameObject* wall = Box("Wall", {0, 1, 10}, {4, 2, 1});
  wall->SetTag("Wall");
  auto* onWall = wall->AddComponent<Recorder>();

  GameObject* line = GameObject::Create("Line");
  line->GetTransform()->SetPosition({0, 0.5f, 0});
  line->AddComponent<BoxCollider>();
  auto* rb = line->AddComponent<Rigidbody>();
  rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* mover = line->AddComponent<Mover>();
  mover->velocity = {0, 0, 10};
  auto* onLine = line->AddComponent<Recorder>();
  Vector3 stoppedAt;
  onLine->onCollisionEnter = [&](const Collision& c) {
    // The line also touches the floor, and halting on that contact would keep it from reaching the
    // wall.
    if (!c.GetCollider()->CompareTag("Wall")) return;
    // What the game does on a wall hit: halt and make the body kinematic.
    mover->velocity = Vector3::Zero();
    rb->SetIsKinematic(true);
    stoppedAt = line->GetTransform()->Position();
  };
  Frames(120);

  ASSERT_EQ(onLine->Count("collision-enter", "Wall"), 1);
  // This points into the recorder's vector, which stays put because no more frames run in this
  // test.
  const Collision* hit = nullptr;
  for (auto& c : onLine->collisions)
    if (c.GetGameObject() == wall && c.ContactCount() > 0) hit = &c;
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->GetTransform(), wall->GetTransform());
  // The wall is a bare collider with no body.
  EXPECT_EQ(hit->GetRigidbody(), nullptr);
  for (const ContactPoint& cp : hit->Contacts()) {
    EXPECT_GT(Vector3::Dot(cp.normal, Vector3(0, 0, -1)), 0.99f);
    EXPECT_EQ(cp.thisCollider.Get(), line->GetComponent<BoxCollider>());
    EXPECT_EQ(cp.otherCollider.Get(), wall->GetComponent<BoxCollider>());
    EXPECT_NEAR(cp.point.z, 9.5f, 0.1f);  // the line is moved up to 1/6 unit into the wall per frame
  }
  // The wall sees the same contact from its side.
  ASSERT_EQ(onWall->Count("collision-enter", "Line"), 1);
  for (auto& c : onWall->collisions) {
    if (c.ContactCount() > 0) {
      EXPECT_GT(Vector3::Dot(c.GetContact(0).normal, Vector3(0, 0, 1)), 0.99f);
    }
  }
  // Standing on the floor is a collision too, with the normal up.
  ASSERT_GE(onLine->Count("collision-enter", "Floor"), 1);
  // The floor contact is stored first, since the line touches it well before the wall.
  EXPECT_GT(onLine->collisions.front().GetContact(0).normal.y, 0.99f);
  // Halted in front of the wall and kept there.
  EXPECT_TRUE(rb->IsKinematic());
  EXPECT_EQ(line->GetTransform()->Position(), stoppedAt);
  EXPECT_LT(stoppedAt.z, 9.5f);
  EXPECT_GT(stoppedAt.z, 8.8f);
}

TEST_F(CollisionTest, LandingGivesOneEnterWithTheImpactVelocityAndLiftingOneExit) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* onFloor = floor->AddComponent<Recorder>();
  Rigidbody* rb = Body("Crate", {0, 2.5f, 0}, {1, 1, 1});
  auto* onCrate = rb->GetGameObject()->AddComponent<Recorder>();
  Frames(120);
  ASSERT_EQ(onCrate->Count("collision-enter", "Floor"), 1);
  EXPECT_EQ(onCrate->Count("collision-exit"), 0);
  EXPECT_EQ(onFloor->Count("collision-enter", "Crate"), 1);
  // Fell about 2 units: impact speed about sqrt(2·9.81·2) = 6.3, the floor moving up relative to the crate.
  Vector3 rel = onCrate->collisions.front().RelativeVelocity();
  EXPECT_NEAR(rel.y, 6.3f, 0.4f);
  // Each side sees the other's motion relative to itself, so the signs are opposite.
  EXPECT_NEAR(onFloor->collisions.front().RelativeVelocity().y, -rel.y, 1e-5f);

  // Moving the body far above the floor ends the contact; the exit event then carries no contact
  // points.
  rb->SetPosition({0, 5, 0});
  Frames(2);
  EXPECT_EQ(onCrate->Count("collision-exit", "Floor"), 1);
  EXPECT_EQ(onFloor->Count("collision-exit", "Crate"), 1);
  EXPECT_EQ(onCrate->collisions.back().ContactCount(), 0);
}

TEST_F(CollisionTest, KinematicAgainstStaticIsSilentDynamicOnKinematicIsNot) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  Rigidbody* platform = Body("Platform", {0, 0.25f, 0}, {2, 0.5f, 2});
  platform->SetIsKinematic(true);
  auto* onPlatform = platform->GetGameObject()->AddComponent<Recorder>();
  Rigidbody* crate = Body("Crate", {0, 2, 0}, {1, 1, 1});
  Frames(120);
  // The platform spans y 0 to 0.5 and so touches the floor, yet a kinematic and a static collider
  // report nothing to each other.
  EXPECT_EQ(onPlatform->Count("collision-enter", "Floor"), 0);
  EXPECT_EQ(onPlatform->Count("collision-enter", "Crate"), 1);
  // Platform top at 0.5 plus half the crate's height.
  EXPECT_NEAR(crate->GetTransform()->Position().y, 1.0f, 0.02f);
}

TEST_F(CollisionTest, TagsOfTheOtherObjectAreReadable) {
  GameObject* love = Box("Heart", {0, -0.5f, 0}, {10, 1, 10});
  love->SetTag("LoveWall");
  Rigidbody* rb = Body("Crate", {0, 1, 0}, {1, 1, 1});
  auto* onCrate = rb->GetGameObject()->AddComponent<Recorder>();
  std::string tag;
  onCrate->onCollisionEnter = [&](const Collision& c) { tag = c.GetCollider()->Tag(); };
  Frames(60);
  EXPECT_EQ(tag, "LoveWall");
}

}  // namespace
}  // namespace physics_test
