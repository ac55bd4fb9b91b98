/*
 * Plays sequences in 0.1 s frames and checks where steps sit on the time line, when callbacks
 * fire, and what loops, easing and killing do to the children. Steps are added before any frame
 * runs, since a started sequence takes no more. The tweened floats are locals captured by
 * reference, so no frame may run after the test body ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

using namespace engine;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, JoinAfterAnIntervalStartsWhereTheIntervalStarts) {
  float a = 0, b = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTween(a, 1, 1).SetEase(Ease::Linear));
  s.AppendInterval(1);
  // The interval covers 1.0 to 2.0, so b runs from 1.0 to 1.5 and the total stays 2.0. At 1.2 s b
  // has done 0.2 of its 0.5 s, which is 0.4.
  s.Join(FloatTween(b, 1, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Frames(12);
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.4f, 1e-4);  // started at 1.0 with the interval, not at 0
  Frames(3);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, AppendedStepsRunOneAfterAnotherAndReadStartsWhenReached) {
  float v = 0;
  Sequence s = Tweens::NewSequence();
  // Both steps drive the same float. Had the second read its start when created, it would run from
  // 0 to 0 and v could not be 5 at 1.5 s.
  s.Append(FloatTween(v, 10, 1).SetEase(Ease::Linear)).Append(FloatTween(v, 0, 1).SetEase(Ease::Linear));
  Frames(5);
  EXPECT_NEAR(v, 5.0f, 1e-4);
  Frames(10);
  EXPECT_NEAR(v, 5.0f, 1e-4);  // second step from 10 back to 0
  Frames(5);
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbacksFireWhenThePlayPositionPassesThem) {
  std::vector<std::string> log;
  Sequence s = Tweens::NewSequence();
  s.InsertCallback(0, [&] { log.push_back("start"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("middle"); })
      .AppendInterval(0.5f)
      .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
      .OnComplete([&] { log.push_back("complete"); });
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  // 0.25 falls between the frames ending at 0.2 and 0.3, so the callback comes with the third
  // frame, although it was added after "middle".
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter"}));
  Frames(2);
  EXPECT_EQ(log.back(), "middle");
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "quarter", "middle", "complete"}));
}

TEST_F(SequenceTest, PrependIntervalAndInsert) {
  float a = 0, b = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(FloatTween(a, 1, 0.5f).SetEase(Ease::Linear));
  s.Insert(0.2f, FloatTween(b, 1, 0.2f).SetEase(Ease::Linear));
  // Prepending shifts what is already there by 0.5: a runs from 0.5 to 1.0 and b from 0.7 to 0.9.
  // At 0.8 s that gives 0.3 / 0.5 = 0.6 and 0.1 / 0.2 = 0.5.
  s.PrependInterval(0.5f);
  Frames(5);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  Frames(3);
  EXPECT_NEAR(a, 0.6f, 1e-4);
  EXPECT_NEAR(b, 0.5f, 1e-4);
}

TEST_F(SequenceTest, RestartLoopsPutChildrenBackAndYoyoPlaysBackwards) {
  float a = 0, b = 0;
  Sequence r = Tweens::NewSequence();
  r.Append(FloatTween(a, 1, 0.5f).SetEase(Ease::Linear)).SetLoops(2);
  Sequence y = Tweens::NewSequence();
  y.Append(FloatTween(b, 1, 0.5f).SetEase(Ease::Linear)).SetLoops(2, LoopType::Yoyo);
  // 0.7 s is 0.2 s into the second 0.5 s loop: the restarted child is at 0.4, the reversed one at
  // 1 - 0.4 = 0.6.
  Frames(7);
  EXPECT_NEAR(a, 0.4f, 1e-4);
  EXPECT_NEAR(b, 0.6f, 1e-4);
  Frames(3);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, OwnEaseDefaultsToLinearAndShapesTheWholeTimeLine) {
  float a = 0, b = 0;
  Tweens::NewSequence().Append(FloatTween(a, 1, 1).SetEase(Ease::Linear));
  // The sequence's ease bends its own time before the child sees it: halfway becomes 0.5 * 0.5 =
  // 0.25, which the linear child passes on.
  Tweens::NewSequence().Append(FloatTween(b, 1, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  Frames(5);
  EXPECT_NEAR(a, 0.5f, 1e-4);
  EXPECT_NEAR(b, 0.25f, 1e-4);
}

TEST_F(SequenceTest, DelayedCallFiresWhenAccumulatedTimeReachesTheDelayIgnoringTimeScale) {
  int calls = 0;
  long long frame = -1;
  Tweens::DelayedCall(0.3f, [&] {
    ++calls;
    frame = Time::FrameCount();
  });
  int scaledCalls = 0;
  // The last argument, false, makes this call follow the time scale, so it gathers no time until
  // the scale is back at 1 and then needs three frames.
  Tweens::DelayedCall(
      0.3f, [&] { ++scaledCalls; }, false);
  Time::SetTimeScale(0);
  Frames(2);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(frame, 3);
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scaledCalls, 0);
  Time::SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(scaledCalls, 1);
}

TEST_F(SequenceTest, KillAllFromASequenceCallbackIsSafe) {
  float v = 0;
  Sequence s = Tweens::NewSequence();
  // The callback is due at 0.15, so it runs in the second frame, while the sequence that owns it
  // is being updated. The unrelated tween below must go too.
  s.Append(FloatTween(v, 1, 1)).InsertCallback(0.15f, [] { Tweens::KillAll(); });
  float other = 0;
  FloatTween(other, 1, 1);
  Frames(3);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Tweens::TotalActive(), 0);
  const float stood = v;
  Frames(3);
  EXPECT_EQ(v, stood);
}

TEST_F(SequenceTest, StepsCannotBeAddedOnceStartedOrTwice) {
  float v = 0;
  Tween t = FloatTween(v, 1, 1);
  Sequence s = Tweens::NewSequence();
  s.Append(t);
  LogCapture cap;
  // The handle t still names the tween that s took in, so a second sequence must refuse it.
  Tweens::NewSequence().Append(t);
  EXPECT_TRUE(cap.ContainsSubstring("already in a sequence"));
  Frames(1);
  s.AppendInterval(1);
  EXPECT_TRUE(cap.ContainsSubstring("has started"));
  // Still 1 and not 2: the late interval was refused, not just logged.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}
