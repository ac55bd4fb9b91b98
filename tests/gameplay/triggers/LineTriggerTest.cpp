// The line and flow triggers, each entered by the real line running over the test level's first
// straight (10 units per second along +z from z = 0).
#include "RigScene.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "gameplay/rig/CameraControllerTrigger.h"
#include "gameplay/triggers/ChangeDirection.h"
#include "gameplay/triggers/ChangeSpeed.h"
#include "gameplay/triggers/ChangeSpeedTime.h"
#include "gameplay/triggers/ClearLineTail.h"
#include "gameplay/triggers/HideScreen.h"
#include "gameplay/triggers/InvokeEvent.h"
#include "gameplay/triggers/Jump.h"
#include "gameplay/triggers/JumpSpace.h"
#include "gameplay/triggers/SetGravity.h"
#include "gameplay/triggers/SetLineAllowClick.h"
#include "gameplay/triggers/StopSoundtrack.h"
#include "gameplay/triggers/TeleportAdd.h"
#include "gameplay/triggers/TeleportTo.h"
#include "gameplay/triggers/TurnBlock.h"
#include "music/AudioPlayer.h"

namespace rig_test {
namespace {

using Veltor::DieReason;

using engine::Vector3;

// Drives a real line along a straight and checks what a trigger volume does to the line or to the
// level around it. A test puts its volumes ahead of the line, calls RunTo to start the run and
// step frames past them, then reads the state left on the line, the physics, the music or the
// scene. RunFor serves effects that take time, such as tweens and fades. Rendering and the type
// registration go in before the level fixture's own set-up, and rendering comes out after its
// tear-down.
class LineTriggerTest : public gameplay_test::LevelFixture {
 protected:
  void SetUp() override {
    InstallRendering();
    Veltor::RegisterRigAndTriggerTypes();
    LevelFixture::SetUp();
  }
  void TearDown() override {
    LevelFixture::TearDown();
    engine::Renderer::Uninstall();
  }
  // Starts the run and plays until the line's z passes `z` (or 3 s pass).
  void RunTo(float z) {
    if (!line_->Started) Tap();
    // The limit of 180 frames also ends the loop when z stops growing, for instance after a turn
    // to -x. Nothing fails in that case, so the checks after a RunTo have to show by themselves
    // that the trigger was reached.
    for (int i = 0; i < 180 && Position().z < z; ++i) Frames(1);
  }
  static int TailCount() {
    int n = 0;
    // Being alive is tested as well as the tag, so a destroyed segment that is still listed would
    // not count.
    engine::World::Get().ForEachObject([&](engine::GameObject& g) { n += g.CompareTag("Linebody") && g.IsAlive(); });
    return n;
  }
  void RunFor(double seconds) {
    // The 1e-9 absorbs rounding in the summed frame times; without it 0.5 s could take 31 frames
    // of 1/60 s instead of 30.
    const double end = engine::Time::GameTime() + seconds - 1e-9;
    while (engine::Time::GameTime() < end) Frames(1);
  }
  float VerticalSpeed() const { return line_->playerRigidbody->Velocity().y; }
};

TEST_F(LineTriggerTest, ChangeDirectionStoresNormalisedHeadingsAndTheTurnRuleFollows) {
  // The default volume is 0.5 deep, so this one spans z 2.75 to 3.25 and lies behind the line's
  // centre when RunTo(3.5) returns.
  auto* change = MakeTrigger<Veltor::ChangeDirection>({0, 0.5f, 3});
  change->newDirection1 = {0, -90, 0};
  change->newDirection2 = {0, 0, 0};
  RunTo(3.5f);
  // The authored -90 is stored as 270, the same heading brought into the range from 0 to 360.
  EXPECT_EQ(line_->direction1, Vector3(0, 270, 0));
  EXPECT_EQ(line_->direction2, Vector3(0, 0, 0));
  EXPECT_NEAR(Yaw(), 0, 1e-3f);  // the present heading stays
  // The present heading 0 equals direction2, so the first turn takes direction1 (270) and the
  // second goes back to 0.
  line_->Turn();
  EXPECT_NEAR(Yaw(), 270, 1e-3f);
  line_->Turn();
  EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(LineTriggerTest, SpeedTriggersSetAtOnceOrTweenAndOverlappingTweensBothRun) {
  MakeTrigger<Veltor::ChangeSpeed>({0, 0.5f, 2})->speed = 1.5f;
  RunTo(2.6f);
  EXPECT_FLOAT_EQ(line_->PlayerSpeed, 1.5f);

  auto* first = MakeTrigger<Veltor::ChangeSpeedTime>({0, 0.5f, 4});
  first->speed = 3;
  first->duration = 0.5f;
  auto* second = MakeTrigger<Veltor::ChangeSpeedTime>({0, 0.5f, 5});
  second->speed = 0.5f;
  second->duration = 1.0f;
  RunTo(5.6f);
  // Both speed tweens must still be running here, or the overlap would not be tested. Asking for
  // at least 2 leaves room for other tweens.
  EXPECT_GE(engine::Tweens::TotalPlaying(), 2);
  // 1.2 s outlasts the longer tween of 1 s, so the speed read next is a final one.
  RunFor(1.2);
  // The later-started tween ends last and its target wins.
  EXPECT_FLOAT_EQ(line_->PlayerSpeed, 0.5f);
}

TEST_F(LineTriggerTest, JumpChangesVelocityAndTheLineLandsAgain) {
  // Power 0 is the low end: the line must stay on the ground, which is checked at z = 1.5, before
  // the second volume begins at 2.25.
  MakeTrigger<Veltor::Jump>({0, 0.5f, 1})->power = 0;
  MakeTrigger<Veltor::Jump>({0, 0.5f, 2.5f})->power = 3;
  RunTo(1.5f);
  EXPECT_NEAR(VerticalSpeed(), 0, 0.3f);
  EXPECT_FALSE(line_->Falling());
  RunTo(2.6f);
  Frames(1);
  // Gravity has already taken a little off the 3 that the jump gave, so a range is checked and not
  // the exact power.
  EXPECT_GT(VerticalSpeed(), 2.0f);
  EXPECT_LE(VerticalSpeed(), 3.0f);
  RunTo(9.5f);
  EXPECT_FALSE(line_->Falling());  // landed on the straight again
}

TEST_F(LineTriggerTest, JumpSpaceGivesPowerTimesTheStep) {
  MakeTrigger<Veltor::JumpSpace>({0, 0.5f, 2});  // 500 x 0.02 s = 10 units per second
  RunTo(2.6f);
  Frames(1);
  EXPECT_GT(VerticalSpeed(), 8.0f);  // less the gravity of the steps since
  EXPECT_LE(VerticalSpeed(), 10.0f);
}

TEST_F(LineTriggerTest, TeleportAddMovesItsObjectAndForcesTheHeadingWithoutACorner) {
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->GetTransform()->SetPosition({5, 0, 5});
  auto* teleport = MakeTrigger<Veltor::TeleportAdd>({0, 0.5f, 3});
  teleport->teleportedObject = crate;
  // Used as an offset and not as a place: (5, 0, 5) + (1, 2, 3) gives the (6, 2, 8) expected
  // below.
  teleport->targetPosition = {1, 2, 3};
  teleport->forceTurn = true;
  teleport->lineForward = Veltor::TeleportAdd::LineForward::Forward2;
  int turns = 0;
  RunTo(1);
  // Listening and counting tails start at z = 1, ahead of the volume, so both checks cover only
  // what the teleport causes.
  line_->OnTurn.Add([&] { ++turns; });
  const int tails = TailCount();
  // The forced heading of 270 points along -x, so z stays short of 3.5 and the frame limit ends
  // this call.
  RunTo(3.5f);
  EXPECT_EQ(crate->GetTransform()->Position(), Vector3(6, 2, 8));
  EXPECT_NEAR(Yaw(), 270, 1e-3f);
  EXPECT_EQ(turns, 0);
  EXPECT_EQ(TailCount(), tails);
}

TEST_F(LineTriggerTest, TeleportToMovesTheLineAndTheRigFollower) {
  Rig rig = MakeRig();
  rig.camera->GetGameObject()->GetTransform()->SetParent(rig.holder, false);
  line_->sceneCamera = rig.camera;
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  marker->GetTransform()->SetPosition({0, 0.5f, 8});
  auto* teleport = MakeTrigger<Veltor::TeleportTo>({0, 0.5f, 3});
  teleport->targetPositionObject = marker;
  teleport->setCameraPosition = true;
  // With following off, the follower's final position can be put down to the teleport, which is
  // why it can be compared exactly with the marker.
  rig.controller->follow = false;
  // The teleport lifts z from about 3 to 8 and so ends the loop. A frame covers about 0.17 units,
  // so the line is at most a step or so past the marker, hence the bound of 8.3.
  RunTo(3.2f);
  EXPECT_GE(Position().z, 8.0f);
  EXPECT_LT(Position().z, 8.3f);
  EXPECT_EQ(rig.follower->Position(), Vector3(0, 0.5f, 8));
}

TEST_F(LineTriggerTest, GravityTapsAndEventsChangeAtOnce) {
  MakeTrigger<Veltor::SetGravity>({0, 0.5f, 2})->Gravity = {0, -20, 0};
  MakeTrigger<Veltor::SetLineAllowClick>({0, 0.5f, 3})->allowClick = false;
  auto* invoke = MakeTrigger<Veltor::InvokeEvent>({0, 0.5f, 4});
  int fired = 0;
  invoke->event.AddListener([&] { ++fired; });
  // The last volume ends at z = 4.25, so all three have been entered by now.
  RunTo(4.6f);
  EXPECT_EQ(engine::Physics::Gravity(), Vector3(0, -20, 0));
  EXPECT_FALSE(line_->allowClick);
  EXPECT_EQ(fired, 1);
}

TEST_F(LineTriggerTest, ATurnBlockTurnsOncePerSceneLoad) {
  auto* block = MakeTrigger<Veltor::TurnBlock>({0, 0.5f, 3});
  int turns = 0;
  RunTo(1);
  line_->OnTurn.Add([&] { ++turns; });
  // After the block's turn the line runs along -x and z no longer grows, so the frame limit ends
  // this call.
  RunTo(3.6f);
  EXPECT_NEAR(Yaw(), 270, 1e-3f);
  EXPECT_TRUE(block->Triggered);
  EXPECT_EQ(turns, 1);
  // Calls the handler directly because the line has left the volume. Triggered is already set, so
  // neither the heading nor the turn count may change.
  block->OnTriggerEnter(*line_->playerCollider);  // entered again, say after a revival
  EXPECT_NEAR(Yaw(), 270, 1e-3f);
  EXPECT_EQ(turns, 1);
}

TEST_F(LineTriggerTest, ClearLineTailStartsAFreshSegmentOnlyOnTheGround) {
  MakeTrigger<Veltor::ClearLineTail>({0, 0.5f, 2});
  RunTo(1);
  // Two turns lay corner segments to clear and bring the line back to +z, which the next RunTo
  // needs in order to go on.
  line_->Turn();
  line_->Turn();
  ASSERT_GE(TailCount(), 3);
  RunTo(2.4f);
  Frames(1);
  EXPECT_EQ(TailCount(), 1);
  ASSERT_TRUE(line_->LastTail);
  // Fresh, not a continuation: it begins half a segment behind where the line was.
  EXPECT_LT(line_->TailPosition.z, Position().z);

  // Airborne: the tail goes and nothing is laid until the landing.
  MakeTrigger<Veltor::Jump>({0, 0.5f, 4})->power = 4;
  // Lies 2.5 units after the jump, about 0.25 s at 10 units per second, so the line is still in
  // the air when it enters.
  MakeTrigger<Veltor::ClearLineTail>({0, 0.5f, 6.5f});
  RunTo(6.9f);
  Frames(1);
  ASSERT_TRUE(line_->Falling());
  EXPECT_EQ(TailCount(), 0);
  // Waits for the landing, for 120 frames at the most; the frame after it gives the line time to
  // lay its new segment.
  for (int i = 0; i < 120 && line_->Falling(); ++i) Frames(1);
  Frames(1);
  EXPECT_EQ(TailCount(), 1);
}

TEST_F(LineTriggerTest, HideScreenFadesACoverInHoldsItAndRemovesIt) {
  auto* hide = MakeTrigger<Veltor::HideScreen>({0, 0.5f, 2});
  // Only red, green and blue are seen to carry over: the cover fades up to alpha 1, not to the 0.9
  // given here.
  hide->color = {0.2f, 0.4f, 0.6f, 0.9f};
  hide->fadeInDuration = 0.5f;
  hide->duration = 0.5f;
  hide->fadeOutDuration = 0.5f;
  RunTo(2.3f);
  engine::GameObject* canvas = engine::GameObject::Find("One shot canvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_TRUE(hide->image);
  EXPECT_EQ(hide->canvas.Get(), canvas);
  EXPECT_EQ(hide->image->GetGameObject()->Name(), "One shot image");
  EXPECT_FALSE(hide->image->raycastTarget);
  EXPECT_LT(hide->image->color.a, 0.2f);
  EXPECT_FLOAT_EQ(hide->image->color.r, 0.2f);
  // Counted from the entry, the fade in ends at 0.5 s, the hold at 1.0 s and the fade out at 1.5
  // s. The three waits of 0.6, 0.5 and 0.6 s land inside the hold, inside the fade out and after
  // the end.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(hide->image->color.a, 1);
  RunFor(0.5);
  EXPECT_LT(hide->image->color.a, 1);
  RunFor(0.6);
  EXPECT_EQ(engine::GameObject::Find("One shot canvas"), nullptr);
  // The trigger's own references must read as empty too once the cover has been destroyed.
  EXPECT_FALSE(hide->canvas);
  EXPECT_FALSE(hide->image);
}

TEST_F(LineTriggerTest, StopSoundtrackFadesTheMusicOut) {
  MakeTrigger<Veltor::StopSoundtrack>({0, 0.5f, 3})->duration = 0.2f;
  RunTo(1);
  // Shows that the music was playing before the volume, so that the Stopped below is the trigger's
  // work.
  EXPECT_EQ(Veltor::AudioPlayer::Instance()->CurrentState(), Veltor::AudioPlayer::PlaybackState::Playing);
  RunTo(3.5f);
  RunFor(0.5);
  EXPECT_EQ(Veltor::AudioPlayer::Instance()->CurrentState(), Veltor::AudioPlayer::PlaybackState::Stopped);
}

TEST_F(LineTriggerTest, AFramingFinishIsCalledAfterTheMoveUnlessTheLineDiesFirst) {
  MakeRig();
  auto* trigger = MakeTrigger<Veltor::CameraControllerTrigger>({0, 0.5f, 2});
  trigger->SetEnabled(false);  // as a document does: fields first, then enabled
  trigger->useOnFinish = true;
  trigger->duration = 3;
  trigger->SetEnabled(true);
  int finished = 0;
  trigger->onFinish.AddListener([&] { ++finished; });
  RunTo(2.5f);
  RunFor(2.0);
  // The move lasts 3 s, so the death falls inside it, and the 2 s that follow run past the time
  // when the finish would have come.
  line_->GameOver(false, false, DieReason::OutOfBorder, nullptr);  // dies 2 s after entering
  RunFor(2.0);
  EXPECT_EQ(finished, 0);

  // Without a death the finish comes once, at the end of the move.
  line_->Revive();
  // Entering by a direct call starts the 3 s at a known moment: nothing may have fired at 2.9 s,
  // and the finish must have come by 3.1 s.
  trigger->OnTriggerEnter(*line_->playerCollider);
  RunFor(2.9);
  EXPECT_EQ(finished, 0);
  RunFor(0.2);
  EXPECT_EQ(finished, 1);
  // Longer than a whole move, so a finish that repeated would show up as a second call.
  RunFor(3.5);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace rig_test
