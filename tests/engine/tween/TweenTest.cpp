/*
 * Drives single tweens through 0.1 s frames and compares values, callback counts and handle state
 * with figures worked out by hand. The tween reads and writes a captured local, which must outlive
 * the frames being run. A value changes when a frame runs or on a direct call such as Kill(true),
 * From or Goto. Much of it is about lifetime: kills from a tween's own callbacks, targets or
 * behaviours destroyed midway, and coroutines waiting on a tween. Tween is only a handle, so a
 * tween plays on when its handle is discarded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

using TweenTest = TweenFixture;

TEST_F(TweenTest, ReadsStartValueWhenItFirstAdvancesAndLandsOnEnd) {
  float v = 0;
  FloatTween(v, 10, 1).SetEase(Ease::Linear);
  v = 5;  // changed after creation, before the first update
  Frames(1);
  EXPECT_NEAR(v, 5.5f, 1e-5);  // 5 + (10 - 5) * 0.1
  Frames(9);
  // Compared exactly: the last frame must land on the end value itself, not on a sum of small
  // steps.
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(Tweens::TotalActive(), 0);  // killed once complete
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float v = 0;
  FloatTween(v, 1, 1);
  Frames(5);
  // OutQuad halfway is 1 - (1 - 0.5)^2 = 0.75; a linear default would give 0.5.
  EXPECT_NEAR(v, 0.75f, 1e-5);
}

TEST_F(TweenTest, ZeroDurationLandsOnEndAtFirstUpdate) {
  float v = 3;
  int completes = 0;
  FloatTween(v, 7, 0).OnComplete([&] { ++completes; });
  // Even with no duration nothing is written at creation; the jump waits for the first frame.
  EXPECT_EQ(v, 3.0f);
  Frames(1);
  EXPECT_EQ(v, 7.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TwoYoyoLoopsPlayTheTimeReverseAndEndOnTheStart) {
  float v = 2;
  std::vector<float> seen;
  int steps = 0;
  FloatTween(v, 12, 0.5f)
      .SetEase(Ease::InCubic)
      .SetLoops(2, LoopType::Yoyo)
      .OnUpdate([&] { seen.push_back(v); })
      .OnStepComplete([&] { ++steps; });
  Frames(10);
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[4], 12.0f);  // end of the forward leg
  // The way back replays the same eased values in reverse instead of easing afresh, so sample i
  // pairs with 8 - i around the peak at index 4. Samples 3 and 5 are both 2 + 10 * 0.8^3 = 7.12.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(seen[i], seen[8 - i], 1e-4) << i;
  EXPECT_EQ(v, 2.0f);
  EXPECT_EQ(steps, 2);
}

TEST_F(TweenTest, RestartAndIncrementalLoops) {
  float a = 0, b = 0;
  FloatTween(a, 1, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
  FloatTween(b, 1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Frames(15);
  // At 1.5 s both are halfway through their second loop. Restart begins again from 0, giving 0.5;
  // Incremental goes on from where the first loop ended, giving 1 + 0.5.
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_NEAR(b, 1.5f, 1e-4);
  Frames(15);
  // The two-loop tween ended at 2 s and keeps its end value, while the third incremental loop
  // reaches 3.
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 3.0f, 1e-4);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndRunsNoCompletion) {
  float v = 0;
  bool completed = false, killed = false;
  Tween t =
      FloatTween(v, 10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
  Frames(3);
  // The value is kept to prove that neither the kill nor the ten later frames move it, although
  // ten frames would have been enough to finish.
  const float stood = v;
  t.Kill();
  Frames(10);
  EXPECT_EQ(v, stood);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(t.IsActive());
  t.Kill();  // killing again or through an empty handle is harmless
  Tween().Kill(true);
}

TEST_F(TweenTest, KillWithCompletingJumpsToEndAndRunsUpdateAndComplete) {
  float v = 0;
  int updates = 0, completes = 0;
  float valueSeenByUpdate = -1;
  Tween t = FloatTween(v, 10, 1)
                .OnUpdate([&] {
                  ++updates;
                  valueSeenByUpdate = v;
                })
                .OnComplete([&] { ++completes; });
  Frames(2);
  t.Kill(true);
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(valueSeenByUpdate, 10.0f);
  // Two frames give two updates and the completing kill gives the third, which runs after the end
  // value is written, as valueSeenByUpdate shows.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

// Kill(complete) asked from the tween's own callbacks: the completion still runs once.
struct KillFromCallbackCase {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  int loops;
  // When false, the tween would stay active after completing, so the single OnKill must come from
  // the kill made in the callback.
  bool autoKill;
  // Chooses the callback that calls Kill(true). StepComplete does so at the first step,
  // LastStepComplete when the step count reaches loops; with one loop the two coincide.
  enum class From { Start, Update, StepComplete, LastStepComplete, Complete } from;
};

class KillFromCallbackTest : public TweenFixture, public ::testing::WithParamInterface<KillFromCallbackCase> {};

// Registers the full set of callbacks, and the parameter decides which one kills. Whatever the
// case, the result must be the same: one completion, one OnKill, the end value and a dead handle.
TEST_P(KillFromCallbackTest, CompletesOnceAndEndsOnTheEndValue) {
  using From = KillFromCallbackCase::From;
  const KillFromCallbackCase& c = GetParam();
  float v = 0;
  int completes = 0, kills = 0, steps = 0, updates = 0;
  Tween t = FloatTween(v, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops).SetAutoKill(c.autoKill);
  // Captures the handle by reference; t is already assigned and stays in scope for the frames
  // below. Kill(true) can itself run callbacks, so this may be entered again before the first call
  // returns.
  auto killHere = [&t] { t.Kill(true); };
  t.OnStart([&] {
     if (c.from == From::Start) killHere();
   })
      .OnUpdate([&] {
        // Twice while playing: a re-entrant kill must not start a second completion.
        if (c.from == From::Update && ++updates <= 2) killHere();
      })
      .OnStepComplete([&] {
        ++steps;
        // Steps are counted first, so 1 means the first loop has just ended. With three loops this
        // kill has to skip the remaining two and still complete once.
        if (c.from == From::StepComplete && steps == 1) killHere();
        if (c.from == From::LastStepComplete && steps == c.loops) killHere();
      })
      .OnComplete([&] {
        ++completes;
        if (c.from == From::Complete) killHere();
      })
      .OnKill([&] { ++kills; });
  // Enough frames to outlast the loops had the kill been ignored: three loops need 30 frames and
  // get 4 * 3 + 20 = 32, one loop needs 10 and gets 24.
  Frames(4 * c.loops + 20);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(v, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

// Covers kills from five points in a tween's life, with looping and auto-kill varied where they
// could change how completion runs.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, KillFromCallbackTest,
    ::testing::Values(KillFromCallbackCase{"FromStart", 1, true, KillFromCallbackCase::From::Start},
                      KillFromCallbackCase{"FromUpdate", 1, true, KillFromCallbackCase::From::Update},
                      KillFromCallbackCase{"FromUpdateNoAutoKill", 1, false, KillFromCallbackCase::From::Update},
                      KillFromCallbackCase{"FromUpdateLooping", 3, true, KillFromCallbackCase::From::Update},
                      KillFromCallbackCase{"FromFirstOfThreeSteps", 3, true, KillFromCallbackCase::From::StepComplete},
                      KillFromCallbackCase{"FromLastStep", 1, true, KillFromCallbackCase::From::LastStepComplete},
                      KillFromCallbackCase{"FromLastOfThreeSteps", 3, false,
                                           KillFromCallbackCase::From::LastStepComplete},
                      KillFromCallbackCase{"FromComplete", 1, false, KillFromCallbackCase::From::Complete}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, CompleteFromTheTweensOwnUpdateCompletesOnce) {
  float v = 0;
  int completes = 0;
  // Auto-kill is off so that the handle can still be asked for IsComplete afterwards. The two
  // frames after the completing one must not complete it again.
  Tween t = FloatTween(v, 10, 1).SetAutoKill(false);
  t.OnUpdate([&t] { t.Complete(); }).OnComplete([&] { ++completes; });
  Frames(3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(v, 10.0f);
  EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesDoNot) {
  float scaled = 0, unscaled = 0;
  FloatTween(scaled, 1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween ignore the time scale.
  FloatTween(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5);
  Time::SetTimeScale(2);
  Frames(1);
  // At scale 2 the 0.1 s frame counts as 0.2 for the scaled tween, which had stood at 0, while the
  // other goes from 0.5 to 0.6.
  EXPECT_NEAR(scaled, 0.2f, 1e-5);
  EXPECT_NEAR(unscaled, 0.6f, 1e-5);
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, KillAllFromACallbackIsSafe) {
  std::vector<float> values(6, 0.0f);
  int completes = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    Tween t = FloatTween(values[i], 1, 1).OnComplete([&] { ++completes; });
    // Tweens update in creation order, so the first three have advanced when this callback kills
    // the lot. The last three are still waiting their turn and must stay at 0.
    if (i == 2) t.OnUpdate([] { Tweens::KillAll(); });
  }
  Frames(1);
  EXPECT_EQ(completes, 0);
  EXPECT_GT(values[0], 0.0f);
  EXPECT_GT(values[2], 0.0f);
  EXPECT_EQ(values[3], 0.0f);  // killed before its first update
  EXPECT_EQ(Tweens::TotalActive(), 0);

  // One killing itself on completion and making a new tween there: the new one starts next frame.
  float later = 0;
  // Declared on its own because the callback captures it by reference; it holds the tween by the
  // time a frame runs the callback.
  Tween self;
  self = FloatTween(later, 1, 0).OnComplete([&] {
    self.Kill();
    FloatTween(later, 5, 0);
  });
  Frames(1);
  EXPECT_EQ(later, 1.0f);
  Frames(1);
  EXPECT_EQ(later, 5.0f);
  EXPECT_EQ(Tweens::TotalActive(), 0);

  // Kill all with completion from a completion callback.
  float a = 0, b = 0;
  // The 0.1 s tween completes in the first frame and its callback finishes the 5 s one too, so b
  // jumps to its end in that same frame.
  FloatTween(a, 1, 0.1f).OnComplete([] { Tweens::KillAll(true); });
  FloatTween(b, 1, 5);
  Frames(1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenTest, KillPauseAndLookUpByIdAndTarget) {
  GameObject* go = GameObject::Create("Target");
  float a = 0, b = 0, c = 0, d = 0;
  FloatTween(a, 1, 1).SetId("FADE");
  FloatTween(b, 1, 1).SetId(7);
  FloatTween(c, 1, 1).SetTarget(go);
  FloatTween(d, 1, 1).SetId("7");
  EXPECT_TRUE(Tweens::IsTweening("FADE"));
  EXPECT_TRUE(Tweens::IsTweening(7));
  EXPECT_TRUE(Tweens::IsTweening(go));
  // Ids can be text or integers and a target is a third key, so the four tweens are found
  // separately.
  EXPECT_EQ(Tweens::TotalPlaying(), 4);

  EXPECT_EQ(Tweens::PauseAll(), 4);
  Frames(2);
  EXPECT_EQ(a + b + c + d, 0.0f);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  // Paused tweens still count as tweening; passing true asks for playing ones only.
  EXPECT_TRUE(Tweens::IsTweening("FADE"));
  EXPECT_FALSE(Tweens::IsTweening("FADE", true));
  Tweens::PlayAll();

  EXPECT_EQ(Tweens::Kill(7), 1);  // the text id "7" is not an integer id
  EXPECT_TRUE(Tweens::IsTweening("7"));
  EXPECT_EQ(Tweens::Kill("FADE"), 1);
  EXPECT_EQ(Tweens::Kill(go), 1);
  // Only the tween with the text id "7" is left.
  EXPECT_EQ(Tweens::TotalPlaying(), 1);
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsQuietly) {
  GameObject* go = GameObject::Create("Doomed");
  float v = 0;
  bool completed = false;
  Tween t = FloatTween(v, 1, 1).SetTarget(go).OnComplete([&] { completed = true; });
  Frames(2);
  Destroy(go);
  Frames(1);  // destroyed at the end of this frame
  LogCapture cap;
  // Two seconds, well past the 1 s duration, so a tween that had outlived its target would have
  // completed by now. The capture begins after the destruction, so it covers just these frames.
  Frames(20);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, DelayStartCallbacksAndRelative) {
  float v = 1;
  int starts = 0;
  float startSeen = -1;
  // SetRelative makes the 2 an offset from the start value. The start is read as 4 once the delay
  // is over, so the tween ends on 4 + 2 = 6.
  FloatTween(v, 2, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetRelative().OnStart([&] {
    ++starts;
    startSeen = v;
  });
  Frames(4);
  EXPECT_EQ(starts, 0);
  v = 4;  // the start is read only when the delay has passed
  // The fifth frame uses up the 0.5 s delay. OnStart sees 4, the value before the tween has moved
  // it, and the next ten frames play the full second.
  Frames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(startSeen, 4.0f);
  Frames(10);
  EXPECT_EQ(v, 6.0f);
}

TEST_F(TweenTest, FromPlaysBackToTheCurrentValue) {
  float v = 3;
  // From swaps the ends: the given 10 becomes the start and the current 3 the end, so halfway is
  // 6.5.
  FloatTween(v, 10, 1).SetEase(Ease::Linear).From();
  EXPECT_EQ(v, 10.0f);  // applied at once
  Frames(5);
  EXPECT_NEAR(v, 6.5f, 1e-5);
  Frames(5);
  EXPECT_EQ(v, 3.0f);
}

TEST_F(TweenTest, RewindRestartCompleteAndGoto) {
  float v = 0;
  Tween t = FloatTween(v, 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(5);
  t.Rewind();
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
  // Rewind also pauses, so these frames must leave the value at the start.
  Frames(2);
  EXPECT_EQ(v, 0.0f);
  // Goto takes seconds and writes the value at once, without a frame: 0.25 of 1 s gives 2.5.
  t.Goto(0.25f);
  EXPECT_NEAR(v, 2.5f, 1e-5);
  // Restart goes back to the start and plays again, so one frame gives 1.0 and not 3.5.
  t.Restart();
  Frames(1);
  EXPECT_NEAR(v, 1.0f, 1e-5);
  t.Complete();
  EXPECT_EQ(v, 10.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());  // not killed: auto-kill is off
}

TEST_F(TweenTest, VectorColourAndRotationTweens) {
  Vector3 p{0, 0, 0};
  Color c{0, 0, 0, 0};
  Quaternion q = Quaternion::Identity();
  Tweens::To<Vector3>([&] { return p; }, [&](const Vector3& x) { p = x; }, Vector3{2, 4, 6}, 1).SetEase(Ease::Linear);
  Tweens::To<Color>([&] { return c; }, [&](const Color& x) { c = x; }, Color{1, 1, 1, 1}, 1).SetEase(Ease::Linear);
  Tweens::To<Quaternion>([&] { return q; }, [&](const Quaternion& x) { q = x; }, Quaternion::Euler(0, 90, 0), 1)
      .SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(p.y, 2.0f, 1e-5);
  EXPECT_NEAR(c.a, 0.5f, 1e-5);
  // Compared by angle, because two quaternions with opposite signs stand for the same rotation.
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
  Frames(5);
  EXPECT_EQ(p, (Vector3{2, 4, 6}));
  EXPECT_EQ(c, Color::White());
}

namespace {
// Holds a tween and a coroutine that waits for it. The tween has to be assigned before the routine
// is started, and resumedFrame stays at -1 until the wait is over.
class Waiter : public Behaviour {
 public:
  Tween tween;
  long long resumedFrame = -1;
  Routine Wait() {
    co_await tween.WaitForCompletion();
    resumedFrame = Time::FrameCount();
  }
};
}  // namespace

TEST_F(TweenTest, RoutineWaitingForATweenResumesInTheFrameItCompletes) {
  auto* w = GameObject::Create("W")->AddComponent<Waiter>();
  float v = 0;
  // Starts at -2 while resumedFrame starts at -1, so the two cannot match if neither the
  // completion nor the resume happened.
  long long completedFrame = -2;
  w->tween = FloatTween(v, 1, 0.3f).OnComplete([&] { completedFrame = Time::FrameCount(); });
  w->StartRoutine(w->Wait());
  Frames(5);
  EXPECT_EQ(w->resumedFrame, completedFrame);
  EXPECT_GT(completedFrame, 0);

  // A killed tween releases its waiters too.
  w->tween = FloatTween(v, 0, 10);
  // Cleared so that the frame recorded by the first wait cannot satisfy the second check.
  w->resumedFrame = -1;
  w->StartRoutine(w->Wait());
  Frames(1);
  w->tween.Kill();
  // The kill happens between frames, and the waiter must resume in the very next one.
  Frames(1);
  EXPECT_EQ(w->resumedFrame, Time::FrameCount());
}

namespace {

// Fades its own field through a tween with no target.
class Fader : public Behaviour {
 public:
  // Static so that it can still be read after the component is freed. It keeps its value between
  // tests, so the test clears it first.
  static inline bool completed = false;
  float alpha = 0;
  Tween fade;
  // The lambdas capture this and no target is set, so only the link to the behaviour whose Start
  // is running can end the tween when that behaviour goes.
  void Start() override {
    fade =
        Tweens::To<float>([this] { return alpha; }, [this](const float& a) { alpha = a; }, 1.0f, 1.0f).OnComplete([] {
          completed = true;
        });
  }
};

}  // namespace

TEST_F(TweenTest, TweenWithoutTargetEndsWithTheBehaviourThatMadeIt) {
  Fader::completed = false;
  GameObject* g = GameObject::Create("fader");
  auto* f = g->AddComponent<Fader>();
  Frames(3);
  // The handle is copied out now, because f and its fade member are gone after DestroyImmediate.
  Tween fade = f->fade;
  EXPECT_GT(f->alpha, 0.0f);
  EXPECT_TRUE(fade.IsActive());
  DestroyImmediate(g);
  Frames(20);  // the getter and setter would reach into the freed component
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(Fader::completed);
}
