#include "PhysicsTestUtil.h"
#include "engine/core/Objects.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsTest;

// A line-like body: half-unit box, no gravity, moved by translation every frame.
Rigidbody* MovingBody(const std::string& name, Vector3 start, Vector3 velocity) {
  GameObject* g = GameObject::Create(name);
  g->GetTransform()->SetPosition(start);
  g->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  auto* rb = g->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  g->AddComponent<Mover>()->velocity = velocity;
  g->AddComponent<StepTrace>();
  g->AddComponent<Recorder>();
  return rb;
}

// First traced step at which the box's x satisfies pred.
template <class P>
int FirstStep(const StepTrace& trace, P pred) {
  for (auto& [step, p] : trace.positions)
    if (pred(p.x)) return step;
  return -1;
}

class PassTest : public PhysicsTest, public ::testing::WithParamInterface<double> {};

TEST_P(PassTest, OneEnterAndOneExitOnTheStepsTheGeometryGives) {
  GameObject* trigger = Box("Trigger", {5, 0, 0}, {1, 1, 1}, true);
  auto* seen = trigger->AddComponent<Recorder>();
  Rigidbody* line = MovingBody("Line", {0, 0, 0}, {10, 0, 0});
  Frames(static_cast<int>(1.2 / GetParam()) + 1, GetParam());

  auto* onLine = line->GetComponent<Recorder>();
  auto* trace = line->GetComponent<StepTrace>();
  // The box (half width 0.25) overlaps the trigger (4.5 .. 5.5) while 4.25 < x < 5.75.
  int enter = FirstStep(*trace, [](float x) { return x > 4.25f; });
  int exit = FirstStep(*trace, [](float x) { return x >= 5.75f; });
  ASSERT_GT(enter, 0);
  ASSERT_GT(exit, enter);

  ASSERT_EQ(seen->entries.size(), 2u);
  EXPECT_EQ(seen->entries[0].what, "trigger-enter");
  EXPECT_EQ(seen->entries[0].other, "Line");
  EXPECT_EQ(seen->entries[0].step, enter);
  EXPECT_EQ(seen->entries[1].what, "trigger-exit");
  EXPECT_EQ(seen->entries[1].step, exit);

  ASSERT_EQ(onLine->entries.size(), 2u);
  EXPECT_EQ(onLine->entries[0].what, "trigger-enter");
  EXPECT_EQ(onLine->entries[0].other, "Trigger");
  EXPECT_EQ(onLine->entries[0].step, enter);
  EXPECT_EQ(onLine->entries[1].what, "trigger-exit");
  EXPECT_EQ(onLine->entries[1].step, exit);
}

// 60 fps (some frames without a step), one step per frame, two steps per frame, uneven frames.
INSTANTIATE_TEST_SUITE_P(FrameLengths, PassTest, ::testing::Values(1.0 / 60, 0.02, 1.0 / 30, 0.03));

TEST_F(TriggerTest, ExactShapesNotBoundingBoxes) {
  // A trigger turned 45 degrees: its bounding box reaches z = ±0.71, the shape does not reach z = 0.75.
  GameObject* trigger = Box("Diamond", {5, 0, 0}, {1, 1, 1}, true);
  trigger->GetTransform()->SetRotation(Quaternion::Euler(0, 45, 0));
  auto* seen = trigger->AddComponent<Recorder>();
  MovingBody("Line", {0, 0, 1.0f}, {10, 0, 0});
  Frames(90);
  EXPECT_TRUE(seen->entries.empty());
  // Closer in, the corner of the box clips the turned trigger.
  MovingBody("Line2", {0, 0, 0.8f}, {10, 0, 0});
  FrameLoop::RunFrame(0.0);
  Frames(90);
  EXPECT_EQ(seen->Count("trigger-enter", "Line2"), 1);
  EXPECT_EQ(seen->Count("trigger-exit", "Line2"), 1);
}

TEST_F(TriggerTest, TriggerSwitchedOffBeforeArrivalReportsNothing) {
  GameObject* off = Box("Off", {3, 0, 0}, {1, 1, 1}, true);
  GameObject* inactive = Box("Inactive", {6, 0, 0}, {1, 1, 1}, true);
  auto* seenOff = off->AddComponent<Recorder>();
  inactive->AddComponent<Recorder>();
  Rigidbody* line = MovingBody("Line", {0, 0, 0}, {10, 0, 0});
  Frames(6);
  off->GetComponent<BoxCollider>()->SetEnabled(false);
  inactive->SetActive(false);
  Frames(60);
  EXPECT_TRUE(seenOff->entries.empty());
  EXPECT_TRUE(inactive->GetComponent<Recorder>()->entries.empty());
  EXPECT_TRUE(line->GetComponent<Recorder>()->entries.empty());
}

TEST_F(TriggerTest, DisablingInsideSendsNoExitAndReenablingEntersAgain) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* seen = zone->AddComponent<Recorder>();
  Body("Crate", {0, 0, 0}, {1, 1, 1}, false);
  Frames(3);
  EXPECT_EQ(seen->Count("trigger-enter"), 1);
  auto* box = zone->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(seen->Count("trigger-exit"), 0);
  box->SetEnabled(true);
  Frames(3);
  EXPECT_EQ(seen->Count("trigger-enter"), 2);
  EXPECT_EQ(seen->Count("trigger-exit"), 0);
}

TEST_F(TriggerTest, NeedsABodyOnOneSide) {
  // A static box swept through a static trigger every frame (as a tween would) reports nothing.
  GameObject* trigger = Box("Trigger", {5, 0, 0}, {1, 1, 1}, true);
  auto* seen = trigger->AddComponent<Recorder>();
  GameObject* plain = Box("Plain", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  plain->AddComponent<Mover>()->velocity = {10, 0, 0};
  auto* onPlain = plain->AddComponent<Recorder>();
  Frames(90);
  EXPECT_GT(plain->GetTransform()->Position().x, 6.0f);
  EXPECT_TRUE(seen->entries.empty());
  EXPECT_TRUE(onPlain->entries.empty());
}

TEST_F(TriggerTest, KinematicBodyThroughTrigger) {
  GameObject* trigger = Box("Trigger", {5, 0, 0}, {1, 1, 1}, true);
  auto* seen = trigger->AddComponent<Recorder>();
  MovingBody("Kinematic", {0, 0, 0}, {10, 0, 0})->SetIsKinematic(true);
  Frames(90);
  EXPECT_EQ(seen->Count("trigger-enter", "Kinematic"), 1);
  EXPECT_EQ(seen->Count("trigger-exit", "Kinematic"), 1);
}

TEST_F(TriggerTest, TriggerRidingOnABody) {
  // A trigger on the moving body itself meets static solid boxes, and never its own body.
  GameObject* post = Box("Post", {5, 0, 0}, {1, 1, 1});
  auto* seen = post->AddComponent<Recorder>();
  Rigidbody* line = MovingBody("Line", {0, 3, 0}, {10, 0, 0});
  auto* sensor = line->GetGameObject()->AddComponent<BoxCollider>();
  sensor->SetIsTrigger(true);
  sensor->SetSize({1, 1, 1});
  sensor->SetCenter({0, -3, 0});  // reaches down to the post's height
  Frames(90);
  auto* onLine = line->GetComponent<Recorder>();
  EXPECT_EQ(onLine->Count("trigger-enter", "Post"), 1);
  EXPECT_EQ(onLine->Count("trigger-exit", "Post"), 1);
  EXPECT_EQ(seen->Count("trigger-enter", "Line"), 1);
  EXPECT_EQ(onLine->Count("trigger-enter", "Line"), 0);
}

TEST_F(TriggerTest, EventsOfObjectsRemovedByAnEarlierCallbackAreDropped) {
  // Both triggers are entered in the same step; the first one's handler removes the second.
  GameObject* first = Box("First", {3, 0, 0}, {1, 1, 1}, true);
  GameObject* second = Box("Second", {3, 0, 0.5f}, {1, 1, 1}, true);
  GameObject* third = Box("Third", {3, 0, -0.5f}, {1, 1, 1}, true);
  auto* seenSecond = second->AddComponent<Recorder>();
  auto* seenThird = third->AddComponent<Recorder>();
  first->AddComponent<Recorder>()->onTriggerEnter = [&](Collider&) {
    DestroyImmediate(second);
    third->SetActive(false);
  };
  Rigidbody* line = MovingBody("Line", {0, 0, 0}, {10, 0, 0});
  Frames(60);
  EXPECT_EQ(first->GetComponent<Recorder>()->Count("trigger-enter"), 1);
  EXPECT_TRUE(seenThird->entries.empty());
  (void)seenSecond;
  auto* onLine = line->GetComponent<Recorder>();
  EXPECT_EQ(onLine->Count("trigger-enter", "First"), 1);
  EXPECT_EQ(onLine->Count("trigger-enter", "Second"), 0);
  EXPECT_EQ(onLine->Count("trigger-enter", "Third"), 0);
  EXPECT_EQ(onLine->Count("trigger-exit", "Third"), 0);
}

TEST_F(TriggerTest, TriggerFollowsItsMovingTransformAndScale) {
  // A trigger scaled up and moved every frame (tween-like) onto a resting body.
  GameObject* zone = Box("Zone", {-10, 0, 0}, {1, 1, 1}, true);
  zone->GetTransform()->SetLocalScale({2, 2, 2});
  zone->AddComponent<Mover>()->velocity = {10, 0, 0};
  Rigidbody* crate = Body("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
  auto* onCrate = crate->GetGameObject()->AddComponent<Recorder>();
  crate->GetGameObject()->AddComponent<StepTrace>();
  Frames(150);
  ASSERT_EQ(onCrate->Count("trigger-enter", "Zone"), 1);
  ASSERT_EQ(onCrate->Count("trigger-exit", "Zone"), 1);
  // The scaled zone spans ±1 around its centre: overlap starts when its x passes -1.25.
  EXPECT_GT(zone->GetComponent<BoxCollider>()->GetBounds().Size().x, 1.99f);
  EXPECT_EQ(crate->GetTransform()->Position(), Vector3::Zero());
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(TriggerTest, PhysicsStepAskedFromACallbackIsRefused) {
  GameObject* trigger = Box("Trigger", {3, 0, 0}, {1, 1, 1}, true);
  int steps = 0;
  trigger->AddComponent<Recorder>()->onTriggerEnter = [&](Collider&) {
    Physics::Simulate(Time::FixedDeltaTime());
    ++steps;
  };
  MovingBody("Line", {0, 0, 0}, {10, 0, 0});
  LogCapture cap;
  Frames(30);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(cap.CountOf("[Physics] A physics step was asked for inside a physics callback; ignored."), 1);
  EXPECT_EQ(trigger->GetComponent<Recorder>()->Count("trigger-enter"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Turns its object about the vertical axis every frame.
class Spinner : public Behaviour {
 public:
  float degreesPerSecond = 90;
  void Update() override { GetTransform()->Rotate({0, degreesPerSecond * Time::DeltaTime(), 0}, Space::World); }
};

TEST_F(TriggerTest, ASpinningTriggerMeetsAStillBodyWhenItsShapeReachesIt) {
  // A bar along x turning a quarter turn per second: its tip sweeps the circle of radius 2 and
  // reaches the crate on the z axis after about a second, not before.
  GameObject* bar = Box("Bar", {0, 0, 0}, {4, 0.2f, 0.2f}, true);
  bar->AddComponent<Spinner>();
  Rigidbody* crate = Body("Crate", {0, 0, 1.6f}, {0.2f, 0.2f, 0.2f}, false);
  auto* onCrate = crate->GetGameObject()->AddComponent<Recorder>();
  Frames(45);  // 67 degrees: the bar's edge is still well away from the crate
  EXPECT_EQ(onCrate->Count("trigger-enter", "Bar"), 0);
  Frames(60);
  EXPECT_EQ(onCrate->Count("trigger-enter", "Bar"), 1);
  Frames(60);  // and passes on
  EXPECT_EQ(onCrate->Count("trigger-exit", "Bar"), 1);
}

TEST_F(TriggerTest, MovesOfAParentAndLayerChangesReachStillColliders) {
  struct Case {
    const char* name;
    bool moveParent;  // else the trigger stays and its layer changes
  };
  for (const Case& c :
       {Case{"parent carries the trigger over the crate", true}, Case{"layer that ignores the crate's", false}}) {
    SCOPED_TRACE(c.name);
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform()->SetPosition({c.moveParent ? -6.0f : 0.0f, 0, 0});
    GameObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    zone->GetTransform()->SetParent(holder->GetTransform(), false);
    Rigidbody* crate = Body("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    crate->GetGameObject()->SetLayer(9);
    auto* onCrate = crate->GetGameObject()->AddComponent<Recorder>();
    if (c.moveParent) {
      holder->AddComponent<Mover>()->velocity = {10, 0, 0};
    } else {
      // Overlapping from the start: a still trigger moved out of the crate's layers must let go.
      Frames(3);
      ASSERT_EQ(onCrate->Count("trigger-enter", "Zone"), 1);
      Physics::IgnoreLayerCollision(9, 10);
      zone->SetLayer(10);
    }
    Frames(60);
    EXPECT_EQ(onCrate->Count("trigger-enter", "Zone"), 1);
    EXPECT_EQ(onCrate->Count("trigger-exit", "Zone"), 1);
    Physics::IgnoreLayerCollision(9, 10, false);
  }
}

TEST_F(TriggerTest, ATriggerDestroyedInTheFrameItMovedLeavesNothingBehind) {
  struct Case {
    const char* name;
    bool wholeObject;  // else only the collider goes
  };
  for (const Case& c : {Case{"object", true}, Case{"collider", false}}) {
    SCOPED_TRACE(c.name);
    FrameLoop::ResetWorld();
    SceneManager::CreateScene("Test");
    GameObject* zone = Box("Zone", {-3, 0, 0}, {1, 1, 1}, true);
    zone->AddComponent<Mover>()->velocity = {10, 0, 0};
    Rigidbody* crate = Body("Crate", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
    auto* onCrate = crate->GetGameObject()->AddComponent<Recorder>();
    Frames(5);
    // Moved in this frame's update, gone at its end, before the next step looks at it.
    if (c.wholeObject)
      Destroy(zone);
    else
      Destroy(zone->GetComponent<BoxCollider>());
    Frames(60);
    EXPECT_TRUE(onCrate->entries.empty());
  }
}

}  // namespace
}  // namespace physics_test
