// The scenery animation components in a small level built in code: a real line player, the real
// music player on the offline audio device (so the play position moves exactly with the frames),
// real trigger volumes and tweens, all driven through the frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/LineSceneTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneDocument.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/checkpoints/Checkpoint.h"
#include "gameplay/environment/PlayAnimator.h"
#include "gameplay/line/MainLine.h"
#include "music/AudioPlayer.h"
#include "presentation/ActiveStart.h"
#include "presentation/AnimatorStart.h"
#include "presentation/FollowTo.h"
#include "presentation/MovingPosMax.h"
#include "presentation/PositionAnimation.h"
#include "presentation/PresentationTypes.h"
#include "presentation/RotateRotMax.h"
#include "presentation/RotationAnimation.h"
#include "presentation/ScaleAnimation.h"
#include "presentation/ScaleMax.h"
#include "presentation/SelfRotating.h"
#include "presentation/SelfRotating2.h"
#include "presentation/SimpleMove.h"
#include "presentation/TransformAnimation.h"
#include "presentation/TransformAnimation2.h"

namespace {

using engine::Vector3;
using test_support::kFrame;
using namespace Veltor;

// Builds a small level for each test, with a line and silent music, adds scenery components and
// compares transforms with where they should stand after a number of frames. Animations are
// started by the music time, by the line passing a trigger, or by a direct call. Timed tests move
// the music with SeekMusic and step frames; trigger tests use PassLine, which takes the line in
// and out again. Start poses are recorded on a component's first frame, so tests that rely on one
// run a frame between setting the fields and acting. Filled crown slots give an animation its
// stamp, which decides whether a later revival undoes it.
class PresentationTest : public test_support::LineSceneTest {
 protected:
  void SetUp() override {
    LineSceneTest::SetUp();
    // A fatal assertion only returns from the function it stands in, so a failed base set-up would
    // otherwise run on into the lines below.
    if (HasFatalFailure()) return;
    AddLine({});
    StartSilentMusic();
  }

  // Moves the line through the trigger and away again.
  void PassLine(engine::GameObject* trigger) {
    Enter(trigger->GetTransform()->Position(), 3);
    Frames(3);
  }
};

// ---------------------------------------------------------------------------------------------
// Timed animations

TEST_F(PresentationTest, TimedAnimationStartsOnTheFirstFrameAtItsMusicTime) {
  // startsAt is the music time at which Done must turn true. With OffsetTime the duration is taken
  // off the waiting time, 12 - 2 = 10, so the animation ends at 12 instead of beginning there.
  struct Case {
    bool offsetTime;
    float waitingTime, duration;
    float startsAt;
  } cases[] = {{false, 12, 2, 12}, {true, 12, 2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetTime ? "offset" : "plain");
    auto* anim = Object("Mover", {0, 1, 0})->AddComponent<PositionAnimation>();
    anim->WaitingTime = c.waitingTime;
    anim->Duration = c.duration;
    anim->OffsetTime = c.offsetTime;
    anim->Ease = engine::Ease::Linear;
    anim->Position = {4, 1, 0};
    int played = 0, completed = 0;
    anim->OnAnimationPlay.AddListener([&] { ++played; });
    anim->OnAnimationCompleted.AddListener([&] { ++completed; });
    // Starting 0.2 s early lets the 30 frames, half a second, cover both sides of the start.
    SeekMusic(c.startsAt - 0.2f);
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      // Compared on every frame, so starting one frame early fails as surely as starting one frame
      // late.
      ASSERT_EQ(anim->Done, MusicTime() >= c.startsAt) << "at music time " << MusicTime();
    }
    // The start time has been past for many frames by now, yet the event fired once: Done keeps
    // the animation from starting again.
    EXPECT_EQ(played, 1);
    // The tween runs on game time, which here keeps pace with the music.
    while (MusicTime() < c.startsAt + c.duration - 0.1f) Frames(1);
    // Just short of the end the object is still on its way and the completed event has not fired.
    EXPECT_LT(anim->GetTransform()->Position().x, 4.0f);
    EXPECT_EQ(completed, 0);
    while (MusicTime() < c.startsAt + c.duration + 2 * kFrame) Frames(1);
    EXPECT_VEC_NEAR(anim->GetTransform()->Position(), Vector3(4, 1, 0));
    EXPECT_EQ(played, 1);
    EXPECT_EQ(completed, 1);
    // The mover is removed, and a frame run, before the second case seeks the music back to 9.8 s.
    engine::Destroy(anim->GetGameObject());
    Frames(1);
  }
}

TEST_F(PresentationTest, OffsetBeyondTheStartOfTheMusicIsRefused) {
  engine::LogCapture log;
  auto* anim = Object("Mover", {3, 3, 3})->AddComponent<PositionAnimation>();
  // 2 - 2 leaves 0, and that is refused as well: the message is logged and WaitingTime keeps its
  // value.
  anim->WaitingTime = 2;
  anim->Duration = 2;
  anim->OffsetTime = true;
  // Without the music as a trigger, only the explicit call below can start the animation.
  anim->PlayByTime = false;
  Frames(1);
  EXPECT_TRUE(log.Contains("WaitingTime < 0f"));
  EXPECT_FLOAT_EQ(anim->WaitingTime, 2);
  // The start is still known, so a reset does not throw the object to the origin.
  anim->PlayAnimation();
  Frames(30);
  // Half a second into the move the object has left its place; the reset returns it to the
  // recorded (3, 3, 3).
  anim->ResetAnimation(AnimationType::Position);
  EXPECT_VEC_NEAR(anim->GetTransform()->Position(), Vector3(3, 3, 3));
}

TEST_F(PresentationTest, TimedAnimationNeverStartsAfterTheLineDied) {
  auto* anim = Object("Mover")->AddComponent<ScaleAnimation>();
  anim->WaitingTime = 1;
  // This flag alone marks the line as dead here. The music then jumps well past the waiting time,
  // so nothing else holds the animation back.
  line_->StopAnimation = true;
  SeekMusic(3);
  Frames(10);
  EXPECT_FALSE(anim->Done);
  // An explicit call still starts it.
  anim->PlayAnimation();
  EXPECT_TRUE(anim->Done);
}

TEST_F(PresentationTest, TimedAnimationOnlyByCallWhenNotPlayedByTime) {
  auto* anim = Object("Mover")->AddComponent<PositionAnimation>();
  anim->PlayByTime = false;
  // A waiting time of 0 is reached at once, so PlayByTime is the only thing that keeps the
  // animation from starting.
  anim->WaitingTime = 0;
  Frames(10);
  EXPECT_FALSE(anim->Done);
  anim->PlayAnimation();
  EXPECT_TRUE(anim->Done);
}

TEST_F(PresentationTest, ResetStopsTheTweenAndFollowsTheMusicAfterASeekBack) {
  // resume decides what a reset does to the pose: back to the start, or left where the tween was
  // cut off.
  for (bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "resume" : "no resume");
    engine::GameObject* parent = Object("Parent", {0, 0, 0});
    // The turned parent keeps local and world angles apart: a local 10 degrees is 100 in the
    // world, so mixing up the two spaces would show.
    parent->GetTransform()->SetEulerAngles({0, 90, 0});
    engine::GameObject* o = Object("Spinner");
    o->GetTransform()->SetParent(parent->GetTransform(), false);
    o->GetTransform()->SetLocalEulerAngles({0, 10, 0});
    auto* anim = o->AddComponent<RotationAnimation>();
    anim->Local = true;
    anim->resume = resume;
    anim->WaitingTime = 5;
    anim->Duration = 1;
    anim->Ease = engine::Ease::Linear;
    anim->Rotation = {0, 70, 0};
    int completed = 0;
    anim->OnAnimationCompleted.AddListener([&] { ++completed; });
    SeekMusic(4.9f);
    while (MusicTime() < 5.5f) Frames(1);
    ASSERT_TRUE(anim->Done);
    const float mid = o->GetTransform()->LocalEulerAngles().y;
    // The turn goes from 10 to 70 in one second, so half a second in it is near 40; the bounds
    // leave room for the frame on which it started.
    EXPECT_GT(mid, 30);
    EXPECT_LT(mid, 50);

    // What a revival does: the music goes back before the start, the animation is reset.
    SeekMusic(3);
    // The seek has to come before any further frame: with the music still past 5 s, the cleared
    // Done would let the animation start again.
    anim->ResetAnimation(AnimationType::Rotation);
    EXPECT_FALSE(anim->Done);
    const float after = resume ? 10 : mid;
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().y, after, 0.01f);
    Frames(60);  // the music stands at about 4 now: not yet time
    EXPECT_FALSE(anim->Done);
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().y, after, 0.01f);
    // The reset ended the first tween without reporting it as completed.
    EXPECT_EQ(completed, 0);
    while (MusicTime() < 5) Frames(1);
    EXPECT_TRUE(anim->Done);
    Frames(70);
    // The target is an angle to reach, not an amount to add: both cases end at 70, one starting
    // from 10 and the other from about 40.
    EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().y, 70, 0.01f);
    EXPECT_EQ(completed, 1);
    engine::Destroy(parent);
    Frames(1);
  }
}

TEST_F(PresentationTest, StartingShowsOrHidesTheRenderers) {
  for (bool visible : {true, false}) {
    engine::GameObject* o = Object("Shown");
    auto* mesh = o->AddComponent<engine::MeshRenderer>();
    // The renderer starts in the opposite state, so the check cannot pass unless PlayAnimation
    // changed it.
    mesh->SetEnabled(!visible);
    auto* anim = o->AddComponent<ScaleAnimation>();
    anim->PlayByTime = false;
    anim->Visible = visible;
    Frames(1);
    anim->PlayAnimation();
    EXPECT_EQ(mesh->Enabled(), visible);
  }
}

// The stamp a component records when it fires; revival at crown n resets stamps >= n.
TEST_F(PresentationTest, CrownStampFollowsTheFilledSlots) {
  // Each bit of slots is one crown slot. Filled from the first slot on, the stamp is the number of
  // filled slots, so 0b011 gives 2. The rows with a previous stamp expect it to come out
  // unchanged.
  struct Case {
    int slots;
    int previous;
    int expected;
  } cases[] = {{0b000, 0, 0}, {0b001, 0, 1}, {0b011, 0, 2}, {0b111, 0, 3},
               {0b010, 2, 2}, {0b101, 1, 1}, {0b110, 3, 3}, {0b000, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    Crowns(c.slots);
    auto* anim = Object("Mover")->AddComponent<PositionAnimation>();
    anim->PlayByTime = false;
    anim->CheckPointCount = c.previous;
    Frames(1);
    // The stamp is taken at the moment of the start, from the slots as they are then.
    anim->PlayAnimation();
    EXPECT_EQ(anim->CheckPointCount, c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Trigger sequences

TEST_F(PresentationTest, MovingPosMaxPlaysItsStepsOnceWhenTheRunningLinePasses) {
  engine::GameObject* mover = Object("Mover", {0, 5, 0});
  engine::GameObject* trigger = Trigger();
  auto* seq = trigger->AddComponent<MovingPosMax>();
  seq->animatedObject = mover->GetTransform();
  // A step holds its target, move time, wait time and ease. The first takes 0.5 s and rests 0.5 s,
  // the second takes another 0.5 s, so the sequence is over after 1.5 s.
  seq->Position = {{{1, 5, 0}, 0.5f, 0.5f, engine::Ease::Linear}, {{1, 5, 3}, 0.5f, 0, engine::Ease::Linear}};
  Frames(1);
  EXPECT_VEC_NEAR(seq->StartPos, Vector3(0, 5, 0));

  PassLine(trigger);  // not started yet: stays armed
  EXPECT_FALSE(seq->done);
  Frames(40);
  EXPECT_VEC_NEAR(mover->GetTransform()->Position(), Vector3(0, 5, 0));

  line_->Started = true;
  // Two crowns are filled before the pass, so the sequence must be stamped 2.
  Crowns(0b011);
  PassLine(trigger);
  EXPECT_TRUE(seq->done);
  EXPECT_EQ(seq->checkPointCount, 2);
  Frames(34);  // 0.67 s after entry: first step over, pausing
  EXPECT_VEC_NEAR(mover->GetTransform()->Position(), Vector3(1, 5, 0));
  // That makes 100 frames since entry, about 1.67 s, beyond the end at 1.5 s.
  Frames(60);
  EXPECT_VEC_NEAR(mover->GetTransform()->Position(), Vector3(1, 5, 3));

  // A third crown is filled before the second pass; a stamp that stays at 2 shows that the pass
  // was not taken at all.
  Crowns(0b111);
  PassLine(trigger);  // a second pass changes nothing
  Frames(60);
  EXPECT_VEC_NEAR(mover->GetTransform()->Position(), Vector3(1, 5, 3));
  EXPECT_EQ(seq->checkPointCount, 2);

  seq->ClearPos();
  // No frame has run since the call: ClearPos puts the object back at once, without a tween.
  EXPECT_VEC_NEAR(mover->GetTransform()->Position(), Vector3(0, 5, 0));
}

TEST_F(PresentationTest, TriggerSequencesIgnoreADeadLine) {
  line_->Started = true;
  // The line counts as started and dead at the same time, so only the dead flag can keep the
  // sequence from firing.
  line_->StopAnimation = true;
  engine::GameObject* trigger = Trigger();
  auto* seq = trigger->AddComponent<ScaleMax>();
  seq->animatedObject = Object("Mover")->GetTransform();
  seq->Sca = {{{3, 3, 3}, 0.1f, 0, engine::Ease::Linear}};
  Frames(1);
  PassLine(trigger);
  EXPECT_FALSE(seq->done);
}

// Each kind: start recorded (or authored), steps played on entry, reset puts the start back.
TEST_F(PresentationTest, TriggerSequenceKindsRecordPlayAndReset) {
  // The three components use different field and method names, so each row wraps adding, reading
  // and resetting in functions and states the end pose. One loop can then run them all.
  struct Kind {
    const char* name;
    std::function<void(engine::GameObject* trigger, engine::Transform* mover, bool manual)> add;
    std::function<Vector3(engine::Transform*)> read;
    Vector3 end;
    std::function<void(engine::GameObject* trigger)> reset;
  };
  const Vector3 authored{7, 7, 7};
  std::vector<Kind> kinds = {
      {"MovingPosMax",
       [&](engine::GameObject* g, engine::Transform* m, bool manual) {
         auto* c = g->AddComponent<MovingPosMax>();
         c->animatedObject = m;
         c->manualRecord = manual;
         // The start pose is written before the component's first frame. With manual recording it
         // has to survive; without it, the recorded pose replaces it.
         c->StartPos = authored;
         c->local = true;
         // The step is local: (2, 0, 0) under a parent at (0, 3, 0) ends at (2, 3, 0) in the
         // world, which is the end pose given below.
         c->Position = {{{2, 0, 0}, 0.2f, 0, engine::Ease::OutQuad}};
       },
       [](engine::Transform* m) { return m->Position(); },
       {2, 3, 0},
       [](engine::GameObject* g) { g->GetComponent<MovingPosMax>()->ClearPos(); }},
      {"RotateRotMax",
       [&](engine::GameObject* g, engine::Transform* m, bool manual) {
         auto* c = g->AddComponent<RotateRotMax>();
         c->animatedObject = m;
         c->manualRotation = manual;
         c->rotation = engine::Quaternion::Euler(0, 7, 0);
         c->Rotate = {{{0, 45, 0}, 0.2f, 0, engine::Ease::InOutSine}};
       },
       [](engine::Transform* m) { return m->EulerAngles(); },
       {0, 45, 0},
       [](engine::GameObject* g) { g->GetComponent<RotateRotMax>()->ResetR(); }},
      {"ScaleMax",
       [&](engine::GameObject* g, engine::Transform* m, bool manual) {
         auto* c = g->AddComponent<ScaleMax>();
         c->animatedObject = m;
         c->manualScale = manual;
         c->scale = authored;
         // A step with no ease chosen must still reach its target.
         c->Sca = {{{2, 2, 2}, 0.2f, 0, engine::Ease::Unset}};
       },
       [](engine::Transform* m) { return m->LocalScale(); },
       {2, 2, 2},
       [](engine::GameObject* g) { g->GetComponent<ScaleMax>()->ResetScale(); }},
  };
  line_->Started = true;
  for (const Kind& k : kinds) {
    for (bool manual : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (manual ? " manual" : ""));
      engine::GameObject* parent = Object("Parent", {0, 3, 0});
      engine::GameObject* mover = Object("Mover");
      mover->GetTransform()->SetParent(parent->GetTransform(), false);
      mover->GetTransform()->SetLocalEulerAngles({0, 20, 0});
      // Read before the component exists, so this is the untouched pose that a recorded start has
      // to match.
      const Vector3 start = k.read(mover->GetTransform());
      engine::GameObject* trigger = Trigger();
      k.add(trigger, mover->GetTransform(), manual);
      Frames(1);
      PassLine(trigger);
      // With the frames of the pass, 20 more outlast the 0.2 s step.
      Frames(20);
      EXPECT_VEC_NEAR(k.read(mover->GetTransform()), k.end);
      k.reset(trigger);
      // Without manual recording the reset returns to the pose read above, otherwise to the
      // authored one. For the rotation that is 7 degrees about y, not the vector the other two
      // share.
      const Vector3 expected = !manual ? start : std::string(k.name) == "RotateRotMax" ? Vector3(0, 7, 0) : authored;
      EXPECT_VEC_NEAR(k.read(mover->GetTransform()), expected);
      engine::Destroy(parent);
      // The trigger goes too, so the next round's pass meets only its own component.
      engine::Destroy(trigger);
      Frames(1);
    }
  }
}

// A revival at a crown reaches the step animations through Resumable: those played since the crown
// was taken go back to their start (when their kind revives), earlier ones stay where they went.
TEST_F(PresentationTest, ARevivalUndoesTheStepAnimationsPlayedSinceItsCrown) {
  line_->Started = true;
  auto mover = [&](const char* name) { return Object(name, {0, 3, 0})->GetTransform(); };
  // These helpers return the trigger object, not the component, because the test needs to choose
  // later when the line passes each one.
  auto move = [&](engine::Transform* m) {
    auto* c = Trigger<MovingPosMax>();
    c->animatedObject = m;
    c->Position = {{{2, 3, 0}, 0.1f, 0, engine::Ease::Linear}};
    return c->GetGameObject();
  };
  auto scale = [&](engine::Transform* m, bool revive) {
    auto* c = Trigger<ScaleMax>();
    c->animatedObject = m;
    c->useRevive = revive;
    c->Sca = {{{2, 2, 2}, 0.1f, 0, engine::Ease::Linear}};
    return c->GetGameObject();
  };
  auto turn = [&](engine::Transform* m, bool revive) {
    auto* c = Trigger<RotateRotMax>();
    c->animatedObject = m;
    c->revive = revive;
    c->Rotate = {{{0, 45, 0}, 0.1f, 0, engine::Ease::Linear}};
    return c->GetGameObject();
  };
  engine::Transform* early = mover("Early");
  engine::Transform* late = mover("Late");
  engine::Transform* grown = mover("Grown");
  engine::Transform* keptGrown = mover("KeptGrown");
  engine::Transform* turned = mover("Turned");
  engine::Transform* keptTurned = mover("KeptTurned");
  // Only the order of the passes relative to the crown matters, so the one to be passed first is
  // kept apart from the rest.
  engine::GameObject* before = move(early);
  engine::GameObject* after[] = {move(late), scale(grown, true), scale(keptGrown, false), turn(turned, true),
                                 turn(keptTurned, false)};
  // The crown lies far below the movers and is taken by the direct call further down.
  auto* crown = Object("Crown", {0, -50, 0})->AddComponent<Checkpoint>();
  // Each component records its object's start pose on this frame; the revival returns objects to
  // it.
  Frames(1);

  // At this pass no slot is filled, so the stamp is 0. The crown then fills the first slot and the
  // later passes are stamped 1. A revival at crown 1 undoes stamps of 1 and above, which spares
  // this first one.
  PassLine(before);
  crown->TriggerEnter();
  // The later stamps depend on this slot, so there is no point in going on if the crown is not in
  // it.
  ASSERT_EQ(line_->Checkpoint1.Get(), crown);
  for (engine::GameObject* trigger : after) PassLine(trigger);
  Frames(20);
  crown->ResetOther();

  EXPECT_VEC_NEAR(early->Position(), Vector3(2, 3, 0));
  EXPECT_VEC_NEAR(late->Position(), Vector3(0, 3, 0));
  EXPECT_VEC_NEAR(grown->LocalScale(), Vector3(1, 1, 1));
  // This one was also played after the crown, but its revive flag is off, so it keeps the scale it
  // reached.
  EXPECT_VEC_NEAR(keptGrown->LocalScale(), Vector3(2, 2, 2));
  EXPECT_VEC_NEAR(turned->EulerAngles(), Vector3(0, 0, 0));
  EXPECT_VEC_NEAR(keptTurned->EulerAngles(), Vector3(0, 45, 0));
}

// ---------------------------------------------------------------------------------------------
// Launchable transform animations

TEST_F(PresentationTest, LaunchPlaysEachEnabledPartOnceUntilReset) {
  engine::GameObject* o = Object("Door", {1, 2, 3});
  o->GetTransform()->SetEulerAngles({0, 30, 0});
  auto* anim = o->AddComponent<TransformAnimation>();
  anim->EnabledPosition = false;
  anim->EnabledRotation = false;
  // The position part is switched off but given a far target, so running it by mistake could not
  // go unnoticed.
  anim->doPosition.Position = {9, 9, 9};
  anim->DoScale = {{2, 2, 2}, 0.5f, engine::Ease::Linear};
  Frames(1);

  anim->Launch();
  // 40 frames are about 0.67 s, enough for the 0.5 s scaling.
  Frames(40);
  engine::Transform* t = o->GetTransform();
  EXPECT_VEC_NEAR(t->LocalScale(), Vector3(2, 2, 2));
  EXPECT_VEC_NEAR(t->Position(), Vector3(1, 2, 3));
  EXPECT_NEAR(t->EulerAngles().y, 30, 0.01f);
  EXPECT_TRUE(anim->ScaDone);
  EXPECT_FALSE(anim->PosDone);
  EXPECT_FALSE(anim->RotDone);

  // The scale is put back by hand while ScaDone stays set. A launch that ignored the flag would
  // drive it to 2 again.
  t->SetLocalScale({1, 1, 1});
  anim->Launch();  // already done
  Frames(40);
  EXPECT_VEC_NEAR(t->LocalScale(), Vector3(1, 1, 1));

  // A reset mid-tween stops it and puts the recorded pose back.
  anim->ResetAnimation();
  anim->EnabledPosition = true;
  // The values are target, time, world space and ease.
  anim->doPosition = {{5, 2, 3}, 1.0f, true, engine::Ease::Linear};
  anim->Launch();
  // Half a second is half of the move, so the reset catches the tween while it is running.
  Frames(30);
  anim->ResetAnimation();
  // A tween that outlived the reset would have finished by now and shown up in the position.
  Frames(60);
  EXPECT_VEC_NEAR(t->Position(), Vector3(1, 2, 3));
  EXPECT_VEC_NEAR(t->LocalScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(anim->PosDone || anim->RotDone || anim->ScaDone);

  // With this flag the reset keeps both the reached pose and the done flags, so the part also
  // stays spent for later launches.
  anim->DoNotRewindThisAnimation = true;
  anim->Launch();
  Frames(70);
  anim->ResetAnimation();
  EXPECT_VEC_NEAR(t->Position(), Vector3(5, 2, 3));
  EXPECT_TRUE(anim->PosDone);
}

TEST_F(PresentationTest, SecondKindMovesInLocalSpaceWhenAskedAndHasNoReset) {
  engine::GameObject* parent = Object("Parent", {10, 0, 0});
  engine::GameObject* o = Object("Child");
  o->GetTransform()->SetParent(parent->GetTransform(), false);
  auto* anim = o->AddComponent<TransformAnimation2>();
  // The false asks for local space: (1, 0, 0) under a parent at x = 10 is 11 in the world. Taken
  // as a world target it would give 1.
  anim->doPosition = {{1, 0, 0}, 0.2f, false, engine::Ease::Linear};
  anim->DoRotation = {{0, 0, 90}, 0.2f, false, engine::Ease::Linear};
  anim->EnabledScale = false;
  Frames(1);
  anim->Launch();
  Frames(20);
  EXPECT_VEC_NEAR(o->GetTransform()->Position(), Vector3(11, 0, 0));
  EXPECT_NEAR(o->GetTransform()->LocalEulerAngles().z, 90, 0.01f);
  EXPECT_VEC_NEAR(o->GetTransform()->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(PresentationTest, GetCameraCopiesTheLastViewPose) {
  auto* anim = Object("Camera animation")->AddComponent<TransformAnimation>();
  {
    engine::LogCapture log;
    anim->GetCamera();
    EXPECT_TRUE(log.Contains(
        "The target can't be found. Please make sure that there is an object called 'LastViewPos' in the scene."));
    // A failed search leaves the target as it was.
    EXPECT_VEC_NEAR(anim->doPosition.Position, Vector3(0, 0, 0));
  }
  // The object is found by its name alone; its world position and angles become the targets of the
  // two parts.
  engine::GameObject* view = Object("LastViewPos", {4, 5, 6});
  view->GetTransform()->SetEulerAngles({10, 20, 0});
  anim->GetCamera();
  EXPECT_VEC_NEAR(anim->doPosition.Position, Vector3(4, 5, 6));
  EXPECT_VEC_NEAR(anim->DoRotation.Rotation, Vector3(10, 20, 0));
}

// ---------------------------------------------------------------------------------------------
// SimpleMove

TEST_F(PresentationTest, SimpleMoveSinksItsObjectsAndRaisesThemBackWhenTheLinePasses) {
  engine::GameObject* a = Object("A", {0, 0, 0});
  engine::GameObject* b = Object("B", {3, 1, 0});
  engine::GameObject* trigger = Trigger();
  auto* move = trigger->AddComponent<SimpleMove>();
  move->moveObjects = {a->GetTransform(), b->GetTransform()};
  move->useUpPosMode.Using = true;
  move->useUpPosMode.angles = SimpleMove::Angles::Y;
  move->useUpPosMode.AutoInitialization = true;
  move->useUpPosMode.NeedTime = 0.5f;
  Frames(1);
  // The first frame lowers each object from its own height by the default distance of 5: A from 0
  // to -5, B from 1 to -4.
  EXPECT_VEC_NEAR(a->GetTransform()->Position(), Vector3(0, -5, 0));
  EXPECT_VEC_NEAR(b->GetTransform()->Position(), Vector3(3, -4, 0));
  ASSERT_EQ(move->startPos.size(), 2u);
  // The recorded start is the lowered position, so the reset further down sinks the objects again
  // and does not return them to where the level placed them.
  EXPECT_VEC_NEAR(move->startPos[1], Vector3(3, -4, 0));

  // The line has not been started in this test: unlike the trigger sequences above, this component
  // reacts all the same.
  PassLine(trigger);
  Frames(30);
  EXPECT_VEC_NEAR(a->GetTransform()->Position(), Vector3(0, 0, 0));
  EXPECT_VEC_NEAR(b->GetTransform()->Position(), Vector3(3, 1, 0));

  move->reset();
  EXPECT_VEC_NEAR(a->GetTransform()->Position(), Vector3(0, -5, 0));
  EXPECT_VEC_NEAR(b->GetTransform()->Position(), Vector3(3, -4, 0));

  // While the basic mode is on, nothing reacts to the line.
  move->useBasicMoveMode.Using = true;
  PassLine(trigger);
  Frames(30);
  EXPECT_VEC_NEAR(a->GetTransform()->Position(), Vector3(0, -5, 0));
}

// ---------------------------------------------------------------------------------------------
// Spinners and the follower

TEST_F(PresentationTest, SpinnersTurnPerFrameOrPerSecond) {
  // SelfRotating adds its speed in degrees every frame, so 2 gives 120 at 60 frames a second but
  // only 60 at 30. SelfRotating2 scales with time, 2 * 60 degrees a second, and reaches 120 at
  // either rate.
  struct Case {
    bool perSecond;
    int fps;
    float expected;  // degrees after one second
  } cases[] = {{false, 60, 120}, {false, 30, 60}, {true, 60, 120}, {true, 30, 120}};
  line_->Started = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + (c.perSecond ? " SelfRotating2" : " SelfRotating"));
    engine::GameObject* o = Object("Spinner");
    if (c.perSecond) {
      auto* s = o->AddComponent<SelfRotating2>();
      s->RotTransform = Axis::y;
      s->speed = 2;
    } else {
      auto* s = o->AddComponent<SelfRotating>();
      s->RotateShaft = Axis::y;
      s->Speed = 2;
    }
    // As many frames as the rate, each 1 / fps long: exactly one second of game time.
    Frames(c.fps, 1.0 / c.fps);
    EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::Identity(), o->GetTransform()->Rotation()), c.expected,
                0.05f);
    // The angle above would be the same for a turn about any axis; this check pins it to y.
    EXPECT_NEAR(o->GetTransform()->EulerAngles().y, c.expected, 0.05f);
    engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(PresentationTest, SpinnersStopWithTheLine) {
  struct Case {
    const char* what;
    // The rows are bare booleans, so their order must follow these fields: five conditions, then
    // the two expected results.
    bool started, stopped, stopAnimation, noLine, timeScaleZero;
    bool first, second;  // whether SelfRotating and SelfRotating2 turn
  } cases[] = {
      {"not started", false, false, false, false, false, false, false},
      {"running", true, false, false, false, false, true, true},
      {"halted by a wall", true, true, true, false, false, false, false},
      {"fell into water", true, false, true, false, false, true, false},
      {"no line needed", false, false, false, true, false, false, true},
      {"paused", true, false, false, true, true, true, false},
  };
  // The rows where the two differ show their rules. SelfRotating follows Started and Stopped and
  // turns even at time scale 0. SelfRotating2 stops on StopAnimation and at time scale 0, and
  // NoLine frees it from the line having started.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    line_->Started = c.started;
    line_->Stopped = c.stopped;
    line_->StopAnimation = c.stopAnimation;
    engine::Time::SetTimeScale(c.timeScaleZero ? 0.0f : 1.0f);
    engine::GameObject* a = Object("A");
    a->AddComponent<SelfRotating>()->Speed = 1;
    engine::GameObject* b = Object("B");
    auto* second = b->AddComponent<SelfRotating2>();
    second->speed = 1;
    second->NoLine = c.noLine;
    Frames(10);
    auto turned = [](engine::GameObject* o) {
      // Ten frames at speed 1 turn either kind by about 10 degrees, so a limit of 1 separates
      // turning from standing still.
      return engine::Quaternion::Angle(engine::Quaternion::Identity(), o->GetTransform()->Rotation()) > 1;
    };
    EXPECT_EQ(turned(a), c.first);
    EXPECT_EQ(turned(b), c.second);
    engine::Destroy(a);
    engine::Destroy(b);
    // The time scale is global and would carry over into the next case. The checks above do not
    // leave the loop when they fail, so this line is reached either way.
    engine::Time::SetTimeScale(1);
    Frames(1);
  }
}

TEST_F(PresentationTest, FollowToSettlesAtTheOffsetFromTheLine) {
  line_->GetTransform()->SetPosition({2, 0, 0});
  engine::GameObject* o = Object("Follower", {20, 0, 0});
  auto* follow = o->AddComponent<FollowTo>();
  follow->FollowLine = true;
  follow->Vector = {0, 3, 0};
  follow->Rotation = {0, 90, 0};
  Frames(1);
  // Nobody assigned the target: with FollowLine set, the component picks the line itself on its
  // first frame.
  EXPECT_EQ(follow->mainObject.Get(), line_->GetTransform());
  EXPECT_NEAR(o->GetTransform()->EulerAngles().y, 90, 0.01f);
  float previous = o->GetTransform()->Position().x;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    const float x = o->GetTransform()->Position().x;
    // Every frame must bring the follower nearer, and the next check keeps it from overshooting x
    // = 2, so it eases in and does not swing around the target.
    EXPECT_LT(x, previous);
    EXPECT_GT(x, 2);
    previous = x;
  }
  // The steps shrink as the distance does, so ten more seconds are allowed for the rest to drop
  // below the tolerance.
  Frames(600);
  EXPECT_VEC_NEAR(o->GetTransform()->Position(), Vector3(2, 3, 0));
}

// ---------------------------------------------------------------------------------------------
// Start-up components and documents

TEST_F(PresentationTest, ActiveStartSwitchesInListOrder) {
  engine::GameObject* a = Object("A");
  engine::GameObject* b = Object("B");
  b->SetActive(false);
  auto* start = Object("Start")->AddComponent<ActiveStart>();
  // A is listed twice, first off and then on. Worked through in order the last entry wins and A
  // ends active; in reverse it would end inactive. The entry without an object has to be
  // tolerated.
  start->objects = {{a, false}, {b, true}, {a, true}, {nullptr, true}};
  Frames(1);
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());
}

TEST_F(PresentationTest, AnimatorStartNeedsAnAnimatorToStart) {
  engine::LogCapture log;
  auto* start = Object("Start")->AddComponent<AnimatorStart>();
  start->playAnimator = nullptr;
  Frames(1);
  // The message names the object, so a level author can find the component with the empty field.
  EXPECT_TRUE(log.ContainsSubstring("AnimatorStart on \"Start\""));
  EXPECT_EQ(line_->GetTransform()->ChildCount(), 0);
}

// What levels hang under the line: one object carrying one PlayAnimator.
class PlayAnimatorTemplate : public engine::Template {
 public:
  PlayAnimatorTemplate() : engine::Template("Players") {}
  engine::GameObject* Build(engine::Scene* scene, engine::Transform* parent) const override {
    engine::GameObject* g = engine::GameObject::Create("Players", scene);
    // Passing false keeps the copy's local pose, so it sits at the parent's origin. The parent may
    // be null, and the object then stays a root.
    if (parent) g->GetTransform()->SetParent(parent, false);
    // Just one player is built here, although the test below has two animators; the second has to
    // be added by the component under test.
    g->AddComponent<PlayAnimator>();
    return g;
  }
};

TEST_F(PresentationTest, AnimatorStartBindsEveryStartAnimatorBeforeItsPlayAnimatorWakes) {
  std::vector<engine::GameObject*> objects;
  for (const char* name : {"Gate A", "Gate B"}) {
    engine::GameObject* o = Object(name, {0, 0, 0});
    // A height of 99 is far from the 0 the animation starts at, so the final check can tell
    // whether the first frame was evaluated.
    o->GetTransform()->SetLocalPosition({0, 99, 0});
    o->AddComponent<engine::Animator>()->SetController(RisingController());
    // The position in this list matters: player i is expected to hold animator i.
    line_->startPlayedAnimators.emplace_back(o->GetComponent<engine::Animator>());
    objects.push_back(o);
  }
  engine::LogCapture log;
  Object("Start")->AddComponent<AnimatorStart>()->playAnimator = std::make_shared<PlayAnimatorTemplate>();
  Frames(1);

  // This is how the order is checked: a player that woke before it was given its animator would
  // have reported the lack.
  EXPECT_FALSE(log.ContainsSubstring("no animator"));
  engine::GameObject* copy = engine::GameObject::Find("Players");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform()->Parent(), line_->GetTransform());
  const std::vector<PlayAnimator*> players = copy->GetComponents<PlayAnimator>();
  // One player comes from the template and one was added for Gate B. The loop below indexes by
  // this count, so a wrong number has to end the test here.
  ASSERT_EQ(players.size(), 2u);
  for (std::size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(objects[i]->Name());
    EXPECT_EQ(players[i]->animator.Get(), line_->startPlayedAnimators[i].Get());
    // Woken with its animator: evaluated at the first frame, then held there.
    EXPECT_FALSE(line_->startPlayedAnimators[i]->Enabled());
    EXPECT_FLOAT_EQ(objects[i]->GetTransform()->LocalPosition().y, 0);
  }
}

TEST_F(PresentationTest, DocumentsNameTheFieldsAndValues) {
  RegisterPresentationTypes();
  // The second call is deliberate: registering twice must leave the types usable for the document
  // below.
  RegisterPresentationTypes();
  auto doc = engine::SceneDocument::Parse(R"({"format": 1, "objects": [
    {"id": 1, "name": "Mover", "components": [
      {"type": "PositionAnimation", "WaitingTime": 3, "Duration": 1.5, "OffsetTime": true, "Ease": 1,
       "Visible": false, "resume": false, "Position": [1, 2, 3], "OnAnimationPlay": []},
      {"type": "SelfRotating", "RotateShaft": "y", "Speed": 2, "UseDieStop": false}]},
    {"id": 2, "name": "Trigger", "components": [
      {"type": "MovingPosMax", "animatedObject": {"ref": 1}, "local": true,
       "Position": [{"Pos": [1, 2, 3], "PosTime": 1, "WaitTime": 0.5, "ease": 4}]},
      {"type": "SimpleMove", "moveObjects": [{"ref": 1}], "useUpPosMode": {"Using": true, "angles": "Y"}},
      {"type": "TransformAnimation", "doPosition": {"Position": [4, 5, 6], "SpaceWorld": false},
       "DoScale": {"Time": 2}, "DoNotRewindThisAnimation": true}]}
  ]})",
                                          "Scenes/Presentation.scene.json");
  ASSERT_TRUE(doc);
  std::vector<engine::GameObject*> roots;
  ASSERT_TRUE(doc->Build(scene_, nullptr, &roots));
  // The roots come in document order: index 0 is the mover, index 1 the trigger.
  ASSERT_EQ(roots.size(), 2u);

  auto* anim = roots[0]->GetComponent<PositionAnimation>();
  ASSERT_TRUE(anim);
  EXPECT_FLOAT_EQ(anim->Duration, 1.5f);
  EXPECT_TRUE(anim->OffsetTime);
  // The document does not mention this field, so it must keep its default.
  EXPECT_TRUE(anim->PlayByTime);
  // Eases are stored as numbers: 1 reads as Linear here, and 4 as InOutSine in the step below.
  EXPECT_EQ(anim->Ease, engine::Ease::Linear);
  EXPECT_FALSE(anim->Visible);
  EXPECT_FALSE(anim->resume);
  EXPECT_VEC_NEAR(anim->Position, Vector3(1, 2, 3));
  auto* spin = roots[0]->GetComponent<SelfRotating>();
  // Axes are stored by name, unlike the eases.
  EXPECT_EQ(spin->RotateShaft, Axis::y);
  EXPECT_FALSE(spin->UseDieStop);

  auto* seq = roots[1]->GetComponent<MovingPosMax>();
  // The document refers to object 1 by its id; since the field holds a transform, the reference
  // resolves to that object's transform.
  EXPECT_EQ(seq->animatedObject.Get(), roots[0]->GetTransform());
  ASSERT_EQ(seq->Position.size(), 1u);
  EXPECT_EQ(seq->Position[0].ease, engine::Ease::InOutSine);
  EXPECT_FLOAT_EQ(seq->Position[0].WaitTime, 0.5f);
  auto* move = roots[1]->GetComponent<SimpleMove>();
  EXPECT_EQ(move->useUpPosMode.angles, SimpleMove::Angles::Y);
  // The nested block gives only two of its fields, and the others keep their defaults.
  EXPECT_FLOAT_EQ(move->useUpPosMode.newAddPos, 5);
  EXPECT_EQ(move->moveEase, engine::Ease::InQuad);
  auto* launch = roots[1]->GetComponent<TransformAnimation>();
  EXPECT_FALSE(launch->doPosition.SpaceWorld);
  // DoRotation is absent from the document and DoScale sets only its time, so these three checks
  // read defaults.
  EXPECT_TRUE(launch->DoRotation.SpaceWorld);
  EXPECT_VEC_NEAR(launch->DoScale.Scale, Vector3(1, 1, 1));
  EXPECT_EQ(launch->DoScale.AnimationEase, engine::Ease::InOutSine);
  EXPECT_TRUE(launch->DoNotRewindThisAnimation);

  // Scene-callable by name.
  EXPECT_TRUE(engine::TypeRegistry::Invoke(*anim, "PlayAnimation"));
  // The call by name must have run the method, not just found it.
  EXPECT_TRUE(anim->Done);
  EXPECT_TRUE(engine::TypeRegistry::Invoke(*move, "reset"));
}

}  // namespace
