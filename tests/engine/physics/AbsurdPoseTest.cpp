/*
 * Gives objects positions and scales that are NaN, infinite or enormous and checks that physics
 * logs the object once, leaves it out, and takes it back when the transform is sane. The fixture
 * builds a floor, a crate, a trigger gate and a row of posts; each case spoils one object, runs
 * frames, restores it and then expects the crate to land. A second test covers objects that have
 * such a transform before their collider is added.
 */
#include <limits>

#include "PhysicsTestUtil.h"
#include "engine/core/Log.h"

namespace physics_test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// What game code might compute for one object's transform.
struct AbsurdCase {
  const char* name;
  const char* object;  // "Crate" (a dynamic body), "Floor" (a static box), "Gate" (a trigger on a kinematic body)
  Vector3 position;
  Vector3 scale;
};

class AbsurdPoseTest : public PhysicsTest, public ::testing::WithParamInterface<AbsurdCase> {
 protected:
  // A crate falling onto a floor among enough static boxes for the broadphase to build a real tree.
  void SetUp() override {
    // The base SetUp has to run first: it resets the world and creates the scene that these
    // objects go into.
    PhysicsTest::SetUp();
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    for (int i = 0; i < 40; ++i) Box("Post" + std::to_string(i), {20.0f + 3 * i, 0, 0}, {1, 1, 1});
    crate_ = Body("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* gate = Body("Gate", {0, 0, 20}, {2, 2, 2}, false);
    gate->GetGameObject()->GetComponent<BoxCollider>()->SetIsTrigger(true);
    gate->SetIsKinematic(true);
  }
  // Counts log lines for one object; the quotes around the name keep it from matching part of a
  // longer one.
  static int SkipLines(const LogCapture& log, const std::string& object) {
    int n = 0;
    for (const auto& line : log.Lines())
      n += line.text.find("\"" + object + "\" has a pose physics cannot hold") != std::string::npos;
    return n;
  }
  Rigidbody* crate_ = nullptr;
};

TEST_P(AbsurdPoseTest, IsLoggedOnceAndSkippedUntilTheTransformIsSaneAgain) {
  const AbsurdCase& c = GetParam();
  Transform* t = GameObject::Find(c.object)->GetTransform();
  // Read before any frame runs, because the crate starts to fall at once.
  Vector3 position = t->Position();
  Frames(5);
  LogCapture log;
  t->SetPosition(c.position);
  t->SetLocalScale(c.scale);
  // Five plus thirty frames let the crate fall about 1.7 of its 2.5 units, so a skipped floor is
  // back before the crate gets there.
  Frames(30);
  EXPECT_EQ(SkipLines(log, c.object), 1);
  t->SetPosition(position);
  t->SetLocalScale({1, 1, 1});
  Frames(180);
  // Physics carries on: the crate lands and rests on the floor.
  EXPECT_NEAR(crate_->GetTransform()->Position().y, 0.5f, 0.02f);
  EXPECT_EQ(SkipLines(log, c.object), 1);
}

INSTANTIATE_TEST_SUITE_P(Poses, AbsurdPoseTest,
                         ::testing::Values(AbsurdCase{"CrateFar", "Crate", {0, 1e30f, 0}, {1, 1, 1}},
                                           AbsurdCase{"CrateNaN", "Crate", {kNaN, 3, 0}, {1, 1, 1}},
                                           AbsurdCase{"CrateHuge", "Crate", {0, 3, 0}, {1e30f, 1e30f, 1e30f}},
                                           AbsurdCase{"FloorInfinite", "Floor", {0, kInf, 0}, {1, 1, 1}},
                                           AbsurdCase{"FloorHuge", "Floor", {0, -0.5f, 0}, {1e30f, 1, 1e30f}},
                                           AbsurdCase{"FloorNaNScale", "Floor", {0, -0.5f, 0}, {kNaN, 1, 1}},
                                           AbsurdCase{"GateFar", "Gate", {1e30f, 0, 0}, {1, 1, 1}},
                                           AbsurdCase{"GateHuge", "Gate", {0, 0, 20}, {1e30f, 1e30f, 1e30f}}),
                         [](const auto& info) { return std::string(info.param.name); });

using BornOutOfReachTest = PhysicsTest;

// Objects that arrive with an absurd transform (a document's scale of 1e30) wait outside the world.
TEST_F(BornOutOfReachTest, JoinsTheWorldOnceMovedIntoReach) {
  LogCapture log;
  GameObject* floor = GameObject::Create("Floor");
  // Set before AddComponent, so the collider starts life with this scale.
  floor->GetTransform()->SetLocalScale({1e30f, 1, 1e30f});
  floor->GetTransform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  GameObject* crate = GameObject::Create("Crate");
  crate->GetTransform()->SetPosition({kNaN, 3, 0});
  crate->AddComponent<BoxCollider>();
  auto* rb = crate->AddComponent<Rigidbody>();
  Frames(10);
  EXPECT_TRUE(log.ContainsSubstring("\"Floor\" has a pose physics cannot hold"));
  EXPECT_TRUE(log.ContainsSubstring("\"Crate\" has a pose physics cannot hold"));
  // The ray passes through the place where the floor would be, so a miss shows that it is not in
  // the world.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 100));
  floor->GetTransform()->SetLocalScale({1, 1, 1});
  crate->GetTransform()->SetPosition({0, 3, 0});
  Frames(180);
  EXPECT_NEAR(rb->GetTransform()->Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
