// The camera rig's follow modes, framing tweens and shakes, read back from the transforms.
#include <cmath>

#include "RigScene.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "gameplay/rig/CameraControllerShakeTrigger.h"
#include "gameplay/rig/CameraControllerTrigger.h"
#include "gameplay/rig/CameraFollower.h"
#include "gameplay/rig/CameraShake.h"
#include "gameplay/rig/CameraShakeTrigger.h"
#include "gameplay/rig/CameraTrigger.h"
#include "gameplay/rig/ViewDistance.h"

namespace rig_test {
namespace {

using engine::Vector3;
using CameraRigTest = RigWorld;

TEST_F(CameraRigTest, StartBindsTheRigAndMakesTheDiagonalOrigin) {
  Rig rig = MakeRig();
  // The references are bound and the origin object made by the end of the first frame.
  Frames(1);
  EXPECT_EQ(rig.controller->follower.Get(), rig.follower);
  EXPECT_EQ(rig.controller->holder.Get(), rig.holder);
  engine::GameObject* origin = engine::GameObject::Find("CameraTranslateOrigin");
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ(rig.controller->origin.Get(), origin->GetTransform());
  // Turned 45 degrees about the vertical, so offsets measured in this frame run diagonally to the
  // world axes.
  EXPECT_EQ(origin->GetTransform()->EulerAngles(), Vector3(0, 45, 0));
  EXPECT_EQ(Veltor::CameraController::Instance(), rig.controller);
}

// Each smooth mode closes rate x dt of the remaining offset per frame, per axis of its frame.
TEST_F(CameraRigTest, FollowModesCloseAFixedFractionOfTheOffsetPerSecond) {
  struct Mode {
    bool official, smooth;
  };
  // Official modes use a rate per axis taken from followSpeed, the plain smooth mode uses 1.25 on
  // every axis, and the plain unsmoothed mode sits on the target.
  for (Mode mode : {Mode{false, true}, Mode{true, true}, Mode{true, false}, Mode{false, false}}) {
    SCOPED_TRACE(testing::Message() << "official " << mode.official << " smooth " << mode.smooth);
    // Each mode gets a new world, so no follower position or controller carries over from the one
    // before.
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene("Rig");
    Rig rig = MakeRig();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({6, 2, 10});
    rig.controller->target = target->GetTransform();
    rig.controller->officialFollow = mode.official;
    rig.controller->smoothFollow = mode.smooth;
    // Lets the rig bind and begin following before anything is measured.
    Frames(3);
    for (int frame = 0; frame < 30; ++frame) {
      const Vector3 before = target->GetTransform()->Position() - rig.follower->Position();
      // Read before the frame, because the step about to be taken is worked out from this offset.
      const Vector3 diagonalBefore = rig.controller->Translation();
      Frames(1);
      // Read after the frame, so it is the step length that frame used.
      const float dt = engine::Time::SmoothDeltaTime();
      const Vector3 after = target->GetTransform()->Position() - rig.follower->Position();
      if (!mode.official && mode.smooth) {
        // At 1/60 s a frame closes 1.25 / 60, about 2.1 percent, and leaves 97.9 percent of the
        // offset.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], before[i] * (1 - 1.25f * dt), 1e-4f);
      } else if (!mode.smooth && !mode.official) {
        EXPECT_NEAR(after.Magnitude(), 0, 1e-4f);
      } else {
        const Vector3 rates = rig.controller->followSpeed;
        const Vector3 diagonalAfter = rig.controller->Translation();
        if (mode.smooth) {
          // Here the fraction holds along the diagonal axes. With different rates per axis it
          // would not hold along the world ones.
          for (int i = 0; i < 3; ++i) EXPECT_NEAR(diagonalAfter[i], diagonalBefore[i] * (1 - rates[i] * dt), 1e-4f);
        } else {
          // The same step taken in the follower's own (world-aligned) axes.
          const Vector3 step{diagonalBefore.x * dt * rates.x, diagonalBefore.y * dt * rates.y,
                             diagonalBefore.z * dt * rates.z};
          for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], before[i] - step[i], 1e-4f);
        }
      }
    }
  }
}

TEST_F(CameraRigTest, NotFollowingLeavesTheFollowerWhereItIs) {
  // The argument is where the follower starts. The target is set and lies elsewhere, so only the
  // follow flag keeps the follower in place.
  Rig rig = MakeRig({1, 1, 1});
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->GetTransform()->SetPosition({5, 0, 5});
  rig.controller->target = target->GetTransform();
  rig.controller->follow = false;
  Frames(20);
  EXPECT_EQ(rig.follower->Position(), Vector3(1, 1, 1));
}

TEST_F(CameraRigTest, AFramingTweenOfOneKindReplacesTheLastFromWhereItStopped) {
  Rig rig = MakeRig();
  Frames(1);
  rig.controller->AnimatePosition({0, 0, 10}, 2, engine::Ease::Linear);
  engine::Tween first = rig.controller->positionTween;
  RunFor(1.0);
  const float halfway = rig.holder->LocalPosition().z;
  // Linear from 0 to 10 over two seconds gives 5 after one. A frame moves it by 0.083, well inside
  // the tolerance.
  EXPECT_NEAR(halfway, 5, 0.2f);
  rig.controller->AnimatePosition({0, 0, 0}, 1, engine::Ease::Linear);
  // The old tween must be ended, or both would write the holder's position in the same frame.
  EXPECT_FALSE(first.IsActive());
  Frames(1);
  EXPECT_LT(rig.holder->LocalPosition().z, halfway);
  // The new tween sets out from about 5 and moves roughly 0.083 in its first frame. The bounds
  // rule out a jump to the old end or straight to the new one.
  EXPECT_GT(rig.holder->LocalPosition().z, halfway - 0.5f);
  RunFor(0.5);
  // Half of the one-second tween has passed, so half of the distance to zero is left.
  EXPECT_NEAR(rig.holder->LocalPosition().z, halfway / 2, 0.2f);
  RunFor(0.6);
  EXPECT_NEAR(rig.holder->LocalPosition().z, 0, 1e-4f);

  // Rotation and distance tweens are kinds of their own and run beside each other.
  rig.controller->AnimateRotation({45, 45, 0}, 1, engine::RotateMode::Fast, engine::Ease::InOutSine);
  // Started with the rotation still running; both have to arrive within the same second.
  rig.controller->AnimateDistance(-8, 1, engine::Ease::InOutSine);
  RunFor(1.1);
  EXPECT_EQ(rig.holder->LocalEulerAngles(), Vector3(45, 45, 0));
  // A negative distance counts as its size: the camera always ends behind the holder.
  EXPECT_EQ(rig.camera->GetTransform()->LocalPosition(), Vector3(0, 0, -8));
}

TEST_F(CameraRigTest, AShakeRisesAndFallsAndEndsWithTheHolderAtLocalZero) {
  // A fixed seed gives the same jitter on every run.
  engine::Random::InitState(7);
  Rig rig = MakeRig();
  Frames(1);
  // Starts away from zero, so the last check shows that the shake ends at local zero and not at
  // the place it began.
  rig.holder->SetLocalPosition({3, -2, 1});
  rig.controller->AnimateShake(1.5f, 1.0f);
  float peak = 0;
  bool moved = false;
  // Runs until the tween ends by itself; the time check inside stops the test if it never does.
  while (rig.controller->shakeTween.IsActive()) {
    Frames(1);
    const float p = rig.controller->ShakePower;
    peak = std::max(peak, p);
    const Vector3 h = rig.holder->LocalPosition();
    // Asked again because the tween may have ended in this very frame, with the holder already
    // back at zero.
    if (rig.controller->shakeTween.IsActive()) {
      for (int i = 0; i < 3; ++i) {
        // The jitter is one-sided: each axis stays between zero and the current power, never
        // below.
        EXPECT_GE(h[i], 0);
        EXPECT_LE(h[i], p + 1e-5f);
      }
      moved = moved || h.Magnitude() > 0.05f;
    }
    ASSERT_LT(engine::Time::GameTime(), 5.0);
  }
  EXPECT_TRUE(moved);
  // The power is sampled once a frame, so the highest sample may fall a little short of the true
  // peak.
  EXPECT_NEAR(peak, 1.5f, 0.1f);
  EXPECT_NEAR(rig.controller->ShakePower, 0, 1e-5f);
  EXPECT_EQ(rig.holder->LocalPosition(), Vector3(0, 0, 0));
}

TEST_F(CameraRigTest, CameraShakeJittersWithinItsQuakeFreezesWhenPausedAndComesToRest) {
  engine::GameObject* cam = engine::GameObject::Create("Shaken");
  cam->GetTransform()->SetLocalPosition({1, 2, 3});
  auto* shake = cam->AddComponent<Veltor::CameraShake>();
  shake->ShakeFor(0.5f, 1.0f);
  Frames(1);
  // ShakeFor raises this shared flag, and the component has taken it up and cleared it within one
  // frame.
  EXPECT_FALSE(Veltor::CameraShake::started);
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // The distance is measured from the camera's own resting place, not from zero.
    EXPECT_LE((cam->GetTransform()->LocalPosition() - Vector3(1, 2, 3)).Magnitude(), 0.2f + 1e-5f);
  }
  engine::Time::SetTimeScale(0);
  const Vector3 frozen = cam->GetTransform()->LocalPosition();
  Frames(5);
  // With time stopped the camera must hold its last offset exactly, neither jittering on nor going
  // back to rest.
  EXPECT_EQ(cam->GetTransform()->LocalPosition(), frozen);
  // Time has to run again for the shake to use up its seconds.
  engine::Time::SetTimeScale(1);
  RunFor(0.5);
  EXPECT_FALSE(shake->startShake);
  // Unlike the rig's shake, this one returns to the local position the camera had before.
  EXPECT_EQ(cam->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(CameraRigTest, TriggersDriveTheCurrentController) {
  Rig rig = MakeRig();
  auto* framing = MakeTrigger<Veltor::CameraControllerTrigger>({0, 0, 5});
  framing->endPosition = {1, 2, 3};
  framing->endRotation = {30, 60, 0};
  framing->endDistance = 12;
  framing->duration = 0.5f;
  framing->smoothFollowing = false;
  framing->stopFollowing = true;
  int entered = 0;
  framing->onEnter.AddListener([&] { ++entered; });
  auto* shake = MakeTrigger<Veltor::CameraControllerShakeTrigger>({0, 0, 10});
  MakeProbe({0, 0, 5});
  // Gives the probe's contact time to reach the trigger, with the half-second tween still under
  // way.
  Frames(2);
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(rig.controller->follow);
  EXPECT_FALSE(rig.controller->smoothFollow);
  RunFor(0.6);
  EXPECT_EQ(rig.holder->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(rig.holder->LocalEulerAngles(), Vector3(30, 60, 0));
  // The distance of 12 is given as positive and lands behind the holder, at z -12.
  EXPECT_EQ(rig.camera->GetTransform()->LocalPosition(), Vector3(0, 0, -12));

  // The same probe is moved onto the second trigger, which lies five units further on.
  engine::GameObject::Find("Probe")->GetTransform()->SetPosition({0, 0, 10});
  Frames(2);
  EXPECT_TRUE(rig.controller->shakeTween.IsActive());
  // Uses the trigger's own duration plus a little slack, so the test holds if the default changes.
  RunFor(shake->duration + 0.1);
  // The shake has overridden the framing: the holder was at (1, 2, 3) and is left at zero.
  EXPECT_EQ(rig.holder->LocalPosition(), Vector3(0, 0, 0));

  // Applied from an event: at once, whatever the trigger's own duration.
  framing->endPosition = {0, 1, 0};
  // The duration is still half a second here, so arriving after one frame shows that it is not
  // used.
  framing->SetCameraImmediately();
  Frames(1);
  EXPECT_EQ(rig.holder->LocalPosition(), Vector3(0, 1, 0));
}

TEST_F(CameraRigTest, ShakeTriggerStartsItsShakeAndConvertsToARigShake) {
  engine::GameObject* cam = engine::GameObject::Create("Shaken");
  auto* shake = cam->AddComponent<Veltor::CameraShake>();
  auto* trigger = MakeTrigger<Veltor::CameraShakeTrigger>({0, 0, 0});
  trigger->cameraShake = shake;
  trigger->seconds = 0.3f;
  trigger->quake = 0.5f;
  MakeProbe({0, 0, 0});
  Frames(2);
  EXPECT_TRUE(shake->startShake);
  // The strength is shared by all CameraShake instances, hence the read through the class.
  EXPECT_FLOAT_EQ(Veltor::CameraShake::quake, 0.5f);

  // Fetched before Change, since the trigger is gone afterwards and can no longer be asked for its
  // object.
  engine::GameObject* host = trigger->GetGameObject();
  trigger->Change();
  // The old component is looked for only after a frame, which gives its removal time to take
  // effect.
  Frames(1);
  EXPECT_EQ(host->GetComponent<Veltor::CameraShakeTrigger>(), nullptr);
  auto* converted = host->GetComponent<Veltor::CameraControllerShakeTrigger>();
  ASSERT_NE(converted, nullptr);
  // The quake carries over as the power and the seconds as the duration.
  EXPECT_FLOAT_EQ(converted->power, 0.5f);
  EXPECT_FLOAT_EQ(converted->duration, 0.3f);
}

TEST_F(CameraRigTest, ViewDistanceTiesTheFarClipToTheFogEnd) {
  Rig rig = MakeRig();
  rig.camera->GetGameObject()->AddComponent<Veltor::ViewDistance>();
  engine::RenderSettings::fogEndDistance = 77;
  Frames(2);
  EXPECT_FLOAT_EQ(rig.camera->farClipPlane, 77);
  // The render settings are global, so the fog distance would otherwise stay at 77 for later
  // tests.
  engine::RenderSettings::Reset();
}

TEST_F(CameraRigTest, TheNightFollowerEasesTowardsItsTargetAndItsTriggerReframesIt) {
  engine::GameObject* follow = engine::GameObject::Create("Followed");
  follow->GetTransform()->SetPosition({0, 0, 10});
  engine::GameObject* f = engine::GameObject::Create("NightRig");
  engine::GameObject* child = engine::GameObject::Create("NightCamera");
  child->GetTransform()->SetParent(f->GetTransform(), false);
  auto* follower = f->AddComponent<Night::CameraFollower>();
  follower->FollowObject = follow->GetTransform();
  follower->FollowSpeed = 2;
  Frames(1);
  // FollowerObject was never assigned: the follower picked up its child by itself.
  EXPECT_EQ(follower->FollowerObject.Get(), child->GetTransform());
  EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(0, 0, -25));
  EXPECT_EQ(f->GetTransform()->EulerAngles(), Vector3(45, 45, 0));
  // Only the distance to the target is compared, which shows that the follower closes in without
  // fixing its rate.
  const float before = (f->GetTransform()->Position() - Vector3(0, 0, 10)).Magnitude();
  Frames(10);
  const float after = (f->GetTransform()->Position() - Vector3(0, 0, 10)).Magnitude();
  EXPECT_LT(after, before);

  // Reacts to the line player only, not to a body merely tagged "line".
  auto* trigger = MakeTrigger<Night::CameraTrigger>({50, 0, 0});
  trigger->SetCamera = follower;
  trigger->NewDistance = 10;
  MakeProbe({50, 0, 0});
  Frames(3);
  // The distance is still 25, not the trigger's 10, so the probe did not set it off.
  EXPECT_FLOAT_EQ(follower->DistanceFromObject, 25);
}

// The shake timing and the framing tweens are shared by a world's instances; a reload starts
// without them.
TEST_F(CameraRigTest, AWorldResetDropsTheSharedShakeTimingAndFramingTweens) {
  // Leaves the shared seconds and quake at values other than their defaults, so the checks after
  // the reset can tell the difference.
  engine::GameObject::Create("Shaken")->AddComponent<Veltor::CameraShake>()->ShakeFor(3, 0.7f);
  float value = 0;
  engine::Tween* tweens[] = {&Night::CameraTrigger::Position, &Night::CameraTrigger::Rotate,
                             &Night::CameraTrigger::Distance, &Night::CameraTrigger::Speed};
  // Each tween would run for five seconds, so all four are still live when the world is reset.
  for (engine::Tween* t : tweens)
    *t = engine::Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, 1, 5);
  ASSERT_TRUE(Veltor::CameraShake::started);

  engine::FrameLoop::ResetWorld();
  engine::SceneManager::CreateScene("Rig");

  EXPECT_FALSE(Veltor::CameraShake::started);
  EXPECT_EQ(Veltor::CameraShake::seconds, 0);
  EXPECT_FLOAT_EQ(Veltor::CameraShake::quake, 0.2f);
  // An empty core means the handle itself was cleared, which is more than the tween having
  // stopped.
  for (engine::Tween* t : tweens) EXPECT_EQ(t->Core(), nullptr);
}

}  // namespace
}  // namespace rig_test
