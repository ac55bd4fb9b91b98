// Crowns in a small level built in code: a real line player, camera rig, revival page cover and
// music player on the offline audio device, driven through the frame loop. Every revival goes
// through the line's Revive(), as the revival page calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../support/LineSceneTest.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/checkpoints/CheckpointSprite.h"
#include "gameplay/checkpoints/CheckpointTrigger.h"
#include "gameplay/checkpoints/CheckpointTypes.h"
#include "gameplay/checkpoints/DestroyCheckpoints.h"
#include "gameplay/collectibles/Diamond.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/environment/SetActive.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/pages/CheckpointPages.h"
#include "gameplay/rig/CameraController.h"
#include "music/AudioPlayer.h"
#include "storage/GemCountStruct.h"
#include "ui/levelpages/RevivalPageController.h"

namespace {

using engine::Color;
using engine::Vector3;
using test_support::kNear;
using namespace Veltor;

// Ground (top at y = 0) under x -2..2, z -5..45; the line rests just above it at the origin.
class CheckpointTest : public test_support::LineSceneTest {
 protected:
  void SetUp() override {
    LineSceneTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this check keeps the
    // rest from building on a half-made scene.
    if (HasFatalFailure()) return;
    RegisterCheckpointTypes();
    // Gravity is global and one of the tests changes it, so it is set again before each test.
    engine::Physics::SetGravity({0, -9.81f, 0});
    // Tags and layers can outlive a single test, so they are defined only when missing.
    if (!engine::Tags::Exists("Linebody")) engine::Tags::Define("Linebody");
    if (engine::LayerMask::NameToLayer("LineBody") < 0) engine::LayerMask::Define(8, "LineBody");
    parkAt_ = {0, 0.55f, -3};

    engine::GameObject* ground = Object("Ground", {0, -0.5f, 20});
    ground->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 50});

    // The rig: follower > holder > camera.
    engine::GameObject* follower = Object("Follower", {0, 0, 0});
    rig_ = follower->AddComponent<CameraController>();
    holder_ = Object("Holder", {0, 0, 0})->GetTransform();
    holder_->SetParent(follower->GetTransform(), false);
    holder_->SetLocalPosition({0, 5, 0});
    engine::GameObject* cameraObject = Object("Camera", {0, 0, 0});
    cameraObject->GetTransform()->SetParent(holder_, false);
    // The captured-settings test expects this -10, and the holder's {0, 5, 0} above, to be back
    // after a revival.
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -10});
    camera_ = cameraObject->AddComponent<engine::Camera>();
    light_ = Object("Light", {0, 10, 0})->AddComponent<engine::Light>();

    AddLine({.position = {0, 0.55f, 0}, .layer = 8, .kinematic = false});
    line_->sceneCamera = camera_;
    line_->sceneLight = light_;
    line_->noDistantView = true;
    line_->playerRigidbody = body_;
    rig_->target = line_->GetTransform();

    engine::GameObject* page = Object("RevivalPage", {0, 0, 0});
    engine::GameObject* hiderObject = Object("Hider", {0, 0, 0});
    hiderObject->GetTransform()->SetParent(page->GetTransform(), false);
    hider_ = hiderObject->AddComponent<engine::Image>();
    // The page is inactive while the controller is added, so hider is already set when the
    // component wakes.
    page->SetActive(false);
    page->AddComponent<NewUI::RevivalPageController>()->hider = hider_;
    page->SetActive(true);

    StartSilentMusic();
    // With following off, the rig stays where a revival places it, which lets a test compare its
    // position exactly.
    rig_->follow = false;
    // Counts resets, so tests can tell at which moment of the sequence the reset happens and that
    // it happens once.
    line_->OnReset.Add([this] { ++resets_; });
  }

  // A crown as levels author it: the crown with its mesh, and its trigger volume as a child.
  Checkpoint* MakeCrown(Vector3 at) {
    engine::GameObject* crown = Object("Crown", at);
    // The crown stays inactive until its mesh and trigger are in place, because it collects what
    // it needs from the scene on first becoming active. Whatever a test wants a crown to know of
    // must therefore exist before this call.
    crown->SetActive(false);
    crown->AddComponent<engine::MeshRenderer>();
    auto* c = crown->AddComponent<Checkpoint>();
    engine::GameObject* trigger = Object("CrownTrigger", at);
    trigger->GetTransform()->SetParent(crown->GetTransform(), true);
    trigger->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    trigger->AddComponent<CheckpointTrigger>();
    crown->SetActive(true);
    Frames(1);
    return c;
  }
  Diamond* MakeDiamond(Vector3 at) {
    engine::GameObject* g = Object("Diamond", at);
    g->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    g->AddComponent<engine::MeshRenderer>();
    return g->AddComponent<Diamond>();
  }
  // A fall into water, then the revival page's revive and its whole cover sequence.
  void DieAndRevive() {
    // Uses only the line's own calls, so a test can run it several times. The 1.25 s outlast the
    // 1.2 s cover sequence by three frames, after which the line accepts taps again.
    line_->GameOver(true, false, DieReason::FallIntoWater, nullptr);
    line_->Revive();
    line_->UIShown = false;
    RunFor(1.25);
  }

  engine::Camera* camera_ = nullptr;
  engine::Light* light_ = nullptr;
  CameraController* rig_ = nullptr;
  engine::Transform* holder_ = nullptr;
  engine::Image* hider_ = nullptr;
  int resets_ = 0;
};

TEST_F(CheckpointTest, TakingACrownFillsTheFirstFreeSlotOnceAndRecordsTheLine) {
  Checkpoint* first = MakeCrown({0, 1, 5});
  Checkpoint* second = MakeCrown({0, 1, 10});
  // Set away from the usual speed, so the crown's recorded value can only have come from the line
  // at the crossing.
  line_->PlayerSpeed = 1.5f;
  SeekMusic(12);
  Frames(1);
  Enter(first);
  // The repeat must change neither the slot nor the count.
  Enter(first);  // the trigger is off now
  EXPECT_EQ(line_->Checkpoint1.Get(), first);
  EXPECT_EQ(line_->CheckpointCount, 1);
  EXPECT_EQ(first->count, 1);
  EXPECT_FALSE(first->meshRenderer->Enabled());
  // The music plays on during the frames after the seek, hence the tolerance.
  EXPECT_NEAR(first->audioTime, 12, 0.1f);
  EXPECT_FLOAT_EQ(first->speed, 1.5f);
  Enter(second);
  EXPECT_EQ(line_->Checkpoint2.Get(), second);
  EXPECT_EQ(second->count, 2);
  EXPECT_EQ(line_->CheckpointCount, 2);

  Trigger<DestroyCheckpoints>({0, 1, 15});
  Enter(Vector3{0, 1, 15});
  // The trigger has to empty the slots and the count together, since a count left at 2 would
  // promise crowns the line no longer holds.
  EXPECT_FALSE(line_->Checkpoint1);
  EXPECT_FALSE(line_->Checkpoint2);
  EXPECT_EQ(line_->CheckpointCount, 0);
}

TEST_F(CheckpointTest, RevivalPointIsTheGroundBelowOrTheCrownItself) {
  struct Case {
    Vector3 crown;
    Vector3 revival;
  };
  // The expected y of 0.5 is the ground's top at 0 plus 0.5. A height of 2.9 still finds the
  // ground and 3.5 does not, so the reach of the search lies between them. At x = 10 there is no
  // ground, as it ends at x = 2.
  for (Case c : {Case{{0, 1, 5}, {0, 0.5f, 5}},     // over the track
                 Case{{0, 2.9f, 5}, {0, 0.5f, 5}},  // mid-air, ground 2.9 below
                 Case{{0, 3.5f, 5}, {0, 3.5f, 5}},  // too high above the ground
                 Case{{10, 1, 5}, {10, 1, 5}}}) {   // over a gap
    SCOPED_TRACE(testing::Message() << "crown at y " << c.crown.y << ", x " << c.crown.x);
    // Crowns of earlier cases stay in the scene, so the one at 2.9 looks down through the first
    // one's trigger volume at y 1, which must not be taken for ground.
    Checkpoint* crown = MakeCrown(c.crown);
    EXPECT_VEC_NEAR(crown->GetRevivalPosition(), c.revival);
  }
}

TEST_F(CheckpointTest, RevivalSequenceCoversResetsAndUncoversOverOnePointTwoSeconds) {
  Checkpoint* crown = MakeCrown({0, 1, 5});
  line_->direction1 = {0, 0, 0};
  line_->direction2 = {0, 90, 0};
  // Picks direction2, so the yaw after the reset must be 90; direction1 would leave it at 0 and
  // the check could not tell it from no turn at all.
  crown->lineForwardResumption = Checkpoint::LineForward::Forward2;
  Enter(crown);
  // Moved well past the crown, so the jump back from z 20 to z 5 shows exactly when the reset
  // takes place.
  line_->GetTransform()->SetPosition({0, 0.55f, 20});
  line_->GameOver(true, false, DieReason::FallIntoWater, nullptr);
  line_->SetSpeed(9, 5);  // a running tween: the revival kills it
  // Lets the tween move the speed away from the crown's value; without that, the later comparison
  // with speedAtRevive would prove nothing.
  Frames(3);
  const float speedAtRevive = line_->PlayerSpeed;

  line_->Revive();
  EXPECT_FALSE(line_->allowClick);
  RunFor(0.3);
  EXPECT_TRUE(hider_->raycastTarget);
  // The wide bounds only ask that the cover is partway through its fade at 0.3 s, neither absent
  // nor already opaque.
  EXPECT_GT(hider_->color.a, 0.05f);
  EXPECT_LT(hider_->color.a, 0.95f);
  EXPECT_NEAR(line_->GetTransform()->Position().z, 20, kNear);  // still in view: not yet reset
  EXPECT_EQ(resets_, 0);

  // Now 0.65 s after the call. The line is in place, but its body is kinematic and taps are
  // refused, so neither physics nor the player can move it under the cover.
  RunFor(0.35);  // the cover has been opaque
  EXPECT_EQ(resets_, 1);
  EXPECT_VEC_NEAR(line_->GetTransform()->Position(), (Vector3{0, 0.5f, 5}));
  EXPECT_NEAR(line_->GetTransform()->EulerAngles().y, 90, 0.01f);
  EXPECT_TRUE(body_->IsKinematic());
  EXPECT_FALSE(line_->allowClick);
  EXPECT_FALSE(line_->Started);
  EXPECT_FLOAT_EQ(line_->PlayerSpeed, crown->speed);
  // A tween that survived the revival would keep pulling the speed towards 9.
  EXPECT_NE(line_->PlayerSpeed, speedAtRevive);

  // Reaches 1.25 s, just past the end of the sequence, when the body is handed back to physics and
  // taps count again.
  RunFor(0.6);
  EXPECT_FALSE(body_->IsKinematic());
  EXPECT_TRUE(line_->allowClick);
  EXPECT_FALSE(hider_->raycastTarget);
  EXPECT_NEAR(hider_->color.a, 0, kNear);
  EXPECT_EQ(resets_, 1);
}

TEST_F(CheckpointTest, RevivingTwiceSpendsTheCrownOnce) {
  Checkpoint* crown = MakeCrown({0, 1, 5});
  Enter(crown);
  EXPECT_EQ(line_->CheckpointCount, 1);
  DieAndRevive();
  EXPECT_EQ(line_->CheckpointCount, 0);
  EXPECT_TRUE(crown->used);
  DieAndRevive();
  EXPECT_EQ(line_->CheckpointCount, 0);
  EXPECT_EQ(resets_, 2);
  // A spent crown stays in its slot, which is what makes the second revival possible; only the
  // count, which stops at 0, tells that it was used.
  EXPECT_EQ(line_->Checkpoint1.Get(), crown);
}

TEST_F(CheckpointTest, DiamondsTakenAfterTheCrownComeBackThoseBeforeStay) {
  Diamond* before = MakeDiamond({0, 1, 2});
  Checkpoint* crown = MakeCrown({0, 1, 5});
  Diamond* after = MakeDiamond({0, 1, 8});
  Frames(1);
  Enter(before);
  Enter(crown);
  Enter(after);
  ASSERT_TRUE(before->Got);
  ASSERT_TRUE(after->Got);
  EXPECT_EQ(line_->DiamondCount, 2);
  DieAndRevive();
  // The count drops to 0, not 1, although the diamond before the crown stays taken.
  EXPECT_EQ(line_->DiamondCount, 0);
  EXPECT_TRUE(before->Got);
  EXPECT_FALSE(after->Got);
  EXPECT_TRUE(after->GetComponent<engine::MeshRenderer>()->Enabled());
  // Taking it again shows that its trigger works once more, not just that its mesh is visible.
  Enter(after);
  EXPECT_TRUE(after->Got);
  EXPECT_EQ(line_->DiamondCount, 1);
}

TEST_F(CheckpointTest, SwitchesAfterTheCrownAreUndoneThoseBeforeStay) {
  // The targets stand far off the track at x 30 and 31, so only the switches can affect them.
  engine::GameObject* early = Object("Early", {30, 0, 0});
  engine::GameObject* late = Object("Late", {31, 0, 0});
  auto* switchBefore = Trigger<SetActive>({0, 1, 2});
  switchBefore->targets = {early};
  auto* switchAfter = Trigger<SetActive>({0, 1, 8});
  switchAfter->targets = {late};
  // The crown collects the scene's switches when it first becomes active, as at a level's load.
  Checkpoint* crown = MakeCrown({0, 1, 5});
  line_->Started = true;  // switches react during a run only
  Enter(switchBefore);
  Enter(crown);
  Enter(switchAfter);
  // Both switches turn their target off, so a target that is active after the revival means its
  // switch was undone.
  ASSERT_FALSE(early->ActiveSelf());
  ASSERT_FALSE(late->ActiveSelf());
  DieAndRevive();
  EXPECT_FALSE(early->ActiveSelf());
  EXPECT_TRUE(late->ActiveSelf());
}

// A level of four crowns: the line holds three, so the fourth must leave the third's snapshot alone.
TEST_F(CheckpointTest, AFourthCrownTakesNoSnapshotAndTheThirdStillRestores) {
  engine::GameObject* afterThird = Object("AfterThird", {30, 0, 0});
  engine::GameObject* afterFourth = Object("AfterFourth", {31, 0, 0});
  auto* switchAfterThird = Trigger<SetActive>({0, 1, 20});
  switchAfterThird->targets = {afterThird};
  auto* switchAfterFourth = Trigger<SetActive>({0, 1, 30});
  switchAfterFourth->targets = {afterFourth};
  // Made after the switches, for these are collected when a crown first becomes active. By z the
  // order is crown 3 at 15, a switch at 20, crown 4 at 25, a switch at 30.
  Checkpoint* crowns[] = {MakeCrown({0, 1, 5}), MakeCrown({0, 1, 10}), MakeCrown({0, 1, 15}), MakeCrown({0, 1, 25})};
  crowns[3]->GetGameObject()->SetName("Crown 4");
  line_->Started = true;
  // This total runs on beyond one level, so the test compares with the value at its start and
  // expects three more, not four.
  const int lifetimeCrowns = NewUI::GemCountStruct::Get(1);

  for (int i = 0; i < 3; ++i) Enter(crowns[i]);
  Enter(switchAfterThird);
  // Opened only now, so the message must come from the fourth crown.
  engine::LogCapture log;
  Enter(crowns[3]);
  Enter(switchAfterFourth);
  ASSERT_FALSE(afterThird->ActiveSelf());
  ASSERT_FALSE(afterFourth->ActiveSelf());

  EXPECT_TRUE(log.Contains("Crown \"Crown 4\" is beyond the third the line can hold: it takes no snapshot"));
  EXPECT_EQ(line_->Checkpoint3.Get(), crowns[2]);
  EXPECT_EQ(line_->CheckpointCount, 3);
  EXPECT_EQ(crowns[3]->count, 0);
  EXPECT_EQ(NewUI::GemCountStruct::Get(1), lifetimeCrowns + 3);

  DieAndRevive();
  // This switch lies between the third and fourth crowns. Had the fourth taken a snapshot, the
  // target would count as switched off before it and stay off.
  EXPECT_TRUE(afterThird->ActiveSelf());
  EXPECT_TRUE(afterFourth->ActiveSelf());
  // The third crown is at z 15 and the fourth at z 25, so the bound of 16 tells which one the line
  // came back to.
  EXPECT_LT(line_->GetTransform()->Position().z, 16.0f);
}

TEST_F(CheckpointTest, ManualSettingsAreAppliedInsteadOfTheCapturedOnes) {
  using engine::RenderSettings;
  Checkpoint* crown = MakeCrown({0, 1, 5});
  crown->manualFog = true;
  crown->fogSetting.fog = true;
  crown->fogSetting.fogColor = {1, 0, 0, 1};
  crown->fogSetting.fogEndDistance = 70;
  crown->manualLight = true;
  crown->lightSetting.intensity = 0.3f;
  crown->lightSetting.color = {0, 1, 0, 1};
  crown->manualCamera = true;
  // Holder position, holder rotation and camera distance, in that order; the distance of 8 ends up
  // as a local z of -8 on the camera.
  crown->cameraSetting = {{1, 2, 3}, {10, 0, 0}, 8};
  crown->manualCameraFov = true;
  crown->cameraFov = 90;

  RenderSettings::fogColor = {0, 0, 1, 1};
  // Three different values keep the sources apart: 1 at the crossing, 2 at death and 0.3 by hand.
  // The fog colour and field of view are set up the same way.
  light_->intensity = 1;
  camera_->fieldOfView = 60;
  Enter(crown);
  RenderSettings::fogColor = {0, 1, 1, 1};
  light_->intensity = 2;
  camera_->fieldOfView = 30;
  camera_->GetTransform()->SetLocalPosition({0, 0, -20});
  DieAndRevive();

  EXPECT_NEAR(RenderSettings::fogColor.r, 1, kNear);
  EXPECT_NEAR(RenderSettings::fogColor.b, 0, kNear);
  EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 70);
  // The camera background follows the restored fog colour as well.
  EXPECT_NEAR(camera_->backgroundColor.r, 1, kNear);
  EXPECT_FLOAT_EQ(light_->intensity, 0.3f);
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 90);
  EXPECT_VEC_NEAR(holder_->LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(holder_->EulerAngles().x, 10, 0.01f);
  EXPECT_NEAR(camera_->GetTransform()->LocalPosition().z, -8, kNear);
}

TEST_F(CheckpointTest, CapturedSettingsAreTheOnesAtTheCrossing) {
  using engine::RenderSettings;
  Checkpoint* crown = MakeCrown({0, 1, 5});
  // Changed after the crown was made and before it is taken, so a snapshot made at creation would
  // fail the checks.
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 0, 1, 1};
  light_->intensity = 1.25f;
  camera_->fieldOfView = 55;
  camera_->farClipPlane = 400;
  engine::Physics::SetGravity({0, -20, 0});
  Enter(crown);
  RenderSettings::fogColor = {0, 1, 1, 1};
  light_->intensity = 2;
  camera_->fieldOfView = 30;
  camera_->farClipPlane = 100;
  // The camera parts are moved after the crossing, so finding them at their SetUp positions means
  // the revival put them back.
  camera_->GetTransform()->SetLocalPosition({0, 0, -20});
  holder_->SetLocalPosition({4, 4, 4});
  engine::Physics::SetGravity({0, -5, 0});
  DieAndRevive();

  EXPECT_NEAR(RenderSettings::fogColor.g, 0, kNear);
  EXPECT_NEAR(RenderSettings::fogColor.b, 1, kNear);
  EXPECT_NEAR(camera_->backgroundColor.b, 1, kNear);
  EXPECT_FLOAT_EQ(light_->intensity, 1.25f);
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 55);
  EXPECT_FLOAT_EQ(camera_->farClipPlane, 400);
  EXPECT_NEAR(camera_->GetTransform()->LocalPosition().z, -10, kNear);
  EXPECT_VEC_NEAR(holder_->LocalPosition(), (Vector3{0, 5, 0}));
  EXPECT_VEC_NEAR(rig_->GetTransform()->Position(), crown->RevivalPosition);
  EXPECT_NEAR(engine::Physics::Gravity().y, -20, kNear);
}

TEST_F(CheckpointTest, CameraRestoreIsSkippedWithoutTheGeneratedCameraParent) {
  Checkpoint* crown = MakeCrown({0, 1, 5});
  line_->noCameraParentSet = true;
  Enter(crown);
  holder_->SetLocalPosition({4, 4, 4});
  DieAndRevive();
  // The holder keeps its moved position, where the same steps without the flag would return it to
  // {0, 5, 0}.
  EXPECT_VEC_NEAR(holder_->LocalPosition(), (Vector3{4, 4, 4}));
}

TEST_F(CheckpointTest, UntakenCrownSpinsItsChildKeepsItsAngleAndTakenCrownStops) {
  Checkpoint* crown = MakeCrown({0, 1, 5});
  // The crown's only child is its trigger. Its world angle must stay at 0 while the parent turns.
  engine::Transform* child = crown->GetTransform()->GetChild(0);
  RunFor(1);
  // The spin is 45 degrees a second. MakeCrown has already run one frame, worth 0.75 degrees, so
  // the tolerance is a full degree.
  EXPECT_NEAR(crown->GetTransform()->EulerAngles().y, 45, 1.0f);
  EXPECT_NEAR(child->EulerAngles().y, 0, 0.01f);
  Enter(crown);
  const float yaw = crown->GetTransform()->EulerAngles().y;
  RunFor(1);
  EXPECT_FLOAT_EQ(crown->GetTransform()->EulerAngles().y, yaw);
}

TEST_F(CheckpointTest, IconFillsWhenTakenAndEmptiesAtTheFirstStartAfterRevival) {
  engine::GameObject* icon = Object("Icon", {0, 5, 5});
  engine::GameObject* outline = Object("Outline", {0, 5, 5});
  outline->GetTransform()->SetParent(icon->GetTransform(), true);
  outline->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* filledObject = Object("Filled", {0, 5, 5});
  filledObject->GetTransform()->SetParent(icon->GetTransform(), true);
  auto* filled = filledObject->AddComponent<engine::SpriteRenderer>();
  icon->SetActive(false);
  // Added while the icon is inactive and after both children exist, so the component wakes with
  // its colour chosen and its renderers in place.
  auto* sprite = icon->AddComponent<CheckpointSprite>();
  sprite->outlineColor = CheckpointSprite::OutlineColor::White;
  icon->SetActive(true);
  EXPECT_FLOAT_EQ(outline->GetComponent<engine::SpriteRenderer>()->color.b, 1);

  engine::GameObject* crownObject = Object("Crown", {0, 1, 5});
  crownObject->SetActive(false);
  auto* crown = crownObject->AddComponent<Checkpoint>();
  crown->sprite = sprite;
  crownObject->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(filled->color.a, 0);
  EXPECT_NEAR(filled->color.g, 0.8078431f, kNear);

  // Called directly, because this crown is built without a trigger volume.
  crown->TriggerEnter();
  RunFor(0.85);
  EXPECT_FLOAT_EQ(filled->color.a, 0);  // the flight to the icon
  // The fill must be complete 1.65 s after the crown was taken, having not yet begun at 0.85 s.
  RunFor(0.8);
  EXPECT_NEAR(filled->color.a, 1, kNear);

  DieAndRevive();
  // The revival alone leaves the icon full; only the start that follows empties it.
  EXPECT_NEAR(filled->color.a, 1, kNear);
  line_->StartLine(0, 0);
  RunFor(0.75);
  EXPECT_NEAR(filled->color.a, 0, kNear);
  // Once only: a second revival and start leave the emptied icon alone.
  sprite->SetColor({1, 0.81f, 0, 1}, false);
  DieAndRevive();
  line_->StartLine(0, 0);
  RunFor(0.75);
  EXPECT_NEAR(filled->color.a, 1, kNear);
}

TEST_F(CheckpointTest, WithoutTheRevivalPageTheResetKeepsItsTiming) {
  // The frame after this lets the destruction take effect, so that no cover is registered when the
  // crown is used.
  engine::Destroy(NewUI::RevivalPageController::Instance()->GetGameObject());
  Frames(1);
  ASSERT_EQ(CheckpointPages::CurrentCover(), nullptr);
  engine::LogCapture log;
  Checkpoint* crown = MakeCrown({0, 1, 5});
  Enter(crown);
  line_->GameOver(true, false, DieReason::FallIntoWater, nullptr);
  line_->Revive();
  EXPECT_TRUE(log.Contains("No revival page to cover the screen; the level resets in view"));
  // The reset must fall between 0.5 and 0.65 s, inside the window seen with a cover, and taps
  // return by 1.25 s as they do there.
  RunFor(0.5);
  EXPECT_EQ(resets_, 0);
  RunFor(0.15);
  EXPECT_EQ(resets_, 1);
  EXPECT_FALSE(line_->allowClick);
  RunFor(0.6);
  EXPECT_TRUE(line_->allowClick);
}

// One crown time in seconds of music, with what is expected after the revival: whether the trigger
// counts as used, whether the animator is enabled, and the object's height.
struct AnimatorCase {
  float crownTime;
  bool used;
  bool enabled;
  float y;
};

class CheckpointAnimatorTest : public CheckpointTest, public testing::WithParamInterface<AnimatorCase> {};

// The animation is triggered at 40 s of music and runs 10 s.
TEST_P(CheckpointAnimatorTest, PlayAnimatorRewindsToTheCrownsMusicTime) {
  const AnimatorCase c = GetParam();
  engine::GameObject* o = Object("Wheel", {0, 1, 8});
  engine::Animator* animator = o->AddComponent<engine::Animator>();
  animator->SetController(RisingController());
  o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* p = o->AddComponent<PlayAnimator>();
  Checkpoint* crown = MakeCrown({0, 1, 5});
  // A crown before 40 s is taken ahead of the animation's trigger; the later ones are taken once
  // it is running.
  if (c.crownTime < 40) {
    SeekMusic(c.crownTime);
    Frames(1);
    Enter(crown);
  }
  SeekMusic(40);
  Frames(1);
  Enter(Vector3{0, 1, 8});
  ASSERT_TRUE(p->used);
  if (c.crownTime >= 40) {
    // Plays the animation up to the crown: about 5 s for a crown at 45. For 55 the wait is capped
    // at 50, where the clip ends, and the seek below covers the rest.
    RunFor(std::min(c.crownTime, 50.0f) - p->startTime);
    SeekMusic(c.crownTime);
    Frames(1);
    Enter(crown);
  }
  ASSERT_NEAR(crown->audioTime, c.crownTime, 0.1f);
  // Brings the object to its end position in all cases, so any lower height afterwards is the work
  // of the revival.
  RunFor(11);  // the clip finishes

  DieAndRevive();
  EXPECT_EQ(p->used, c.used);
  EXPECT_EQ(animator->Enabled(), c.enabled);
  EXPECT_NEAR(o->GetTransform()->LocalPosition().y, c.y, 0.2f);
  EXPECT_NEAR(AudioPlayer::Instance()->PlaybackTime(), c.crownTime, 0.1f);
}

// A crown at 35 precedes the trigger, so the object is back at 0 and can be triggered again. One
// at 45 is 5 s into the clip, at height 5 and still animating. One at 55 is past the end at 50, so
// the height stays 10 and the animator is off.
INSTANTIATE_TEST_SUITE_P(CrownTimes, CheckpointAnimatorTest,
                         testing::Values(AnimatorCase{35, false, true, 0}, AnimatorCase{45, true, true, 5},
                                         AnimatorCase{55, true, false, 10}));

}  // namespace
