#include <random>

#include "AudioTestUtil.h"
#include "engine/audio/SongClock.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

class SongClockTest : public OfflineAudioTest {
 protected:
  void SetUp() override {
    OfflineAudioTest::SetUp();
    music_ = MakeSource(SineClip(30.0));
    SongClock::Follow(music_);
  }
  void TearDown() override {
    SongClock::Release();
    OfflineAudioTest::TearDown();
  }

  // Runs one frame and returns how far game time moved.
  static double Step(double real) {
    const double before = Time::GameTime();
    FrameLoop::RunFrame(real);
    return Time::GameTime() - before;
  }

  AudioSource* music_ = nullptr;
};

TEST_F(SongClockTest, GameTimeFollowsTheMusicOverUnevenFrames) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> frame(0.008, 0.040);
  for (int i = 0; i < 10; ++i) Step(frame(rng));
  music_->Play();
  const double start = Time::GameTime();
  double worst = 0;
  for (int i = 0; i < 600; ++i) {
    Step(frame(rng));
    EXPECT_TRUE(SongClock::Instance().Locked());
    worst = std::max(worst, std::fabs((Time::GameTime() - start) - music_->TimePrecise()));
  }
  EXPECT_LT(worst, 1e-4);
}

TEST_F(SongClockTest, RealTimeRunsWhileTheMusicIsNotPlaying) {
  EXPECT_NEAR(Step(0.02), 0.02, 1e-6);
  EXPECT_FALSE(SongClock::Instance().Locked());
  music_->Play();
  Step(0.02);
  music_->Pause();
  EXPECT_NEAR(Step(0.03), 0.03, 1e-6);
  EXPECT_FALSE(SongClock::Instance().Locked());
  music_->UnPause();
  EXPECT_NEAR(Step(0.025), 0.025, 1e-6);
  EXPECT_TRUE(SongClock::Instance().Locked());
  DestroyImmediate(music_->GetGameObject());
  EXPECT_NEAR(Step(0.01), 0.01, 1e-6);
}

TEST_F(SongClockTest, LargeJumpsReanchorWithoutMovingGameTimeBackOrAhead) {
  music_->Play();
  for (int i = 0; i < 30; ++i) Step(0.02);
  for (double seek : {12.0, 3.0, 0.0}) {  // forward, back (a revival), back to the start
    music_->SetTime(seek);
    const double delta = Step(0.02);
    EXPECT_NEAR(delta, 0.02, 1e-6) << seek;
    const double start = Time::GameTime() - music_->TimePrecise();
    for (int i = 0; i < 20; ++i) {
      EXPECT_GE(Step(0.02), 0.0);
      EXPECT_NEAR(Time::GameTime() - start, music_->TimePrecise(), 1e-4) << seek;
    }
  }
}

TEST_F(SongClockTest, SmallDriftIsCorrectedGradually) {
  music_->Play();
  for (int i = 0; i < 30; ++i) Step(0.02);
  const double start = Time::GameTime() - music_->TimePrecise();
  music_->SetTime(music_->TimePrecise() + 0.05);  // the music runs 50 ms ahead of the game
  double gap = 0.05;
  for (int i = 0; i < 40; ++i) {
    const double delta = Step(0.02);
    EXPECT_GT(delta, 0.02 - 1e-6);
    EXPECT_LT(delta, 0.02 + 0.05 * SongClock::kCorrection + 1e-6);  // never one big leap
    const double newGap = music_->TimePrecise() - (Time::GameTime() - start);
    EXPECT_LE(newGap, gap + 1e-6);
    gap = newGap;
  }
  EXPECT_LT(gap, 1e-3);
}

TEST_F(SongClockTest, ClockRunsWithThePitch) {
  music_->SetPitch(1.5f);
  music_->Play();
  Step(0.02);
  const double start = Time::GameTime() - music_->TimePrecise();
  for (int i = 0; i < 50; ++i) {
    EXPECT_NEAR(Step(0.02), 0.03, 1e-4);
    EXPECT_NEAR(Time::GameTime() - start, music_->TimePrecise(), 1e-4);
  }
}

TEST_F(SongClockTest, ScheduledStartLocksOnceTheMusicSounds) {
  music_->Play(0.05);
  EXPECT_NEAR(Step(0.02), 0.02, 1e-6);
  EXPECT_FALSE(SongClock::Instance().Locked());
  for (int i = 0; i < 3; ++i) Step(0.02);  // starts inside one of these frames
  const double start = Time::GameTime() - music_->TimePrecise();
  for (int i = 0; i < 30; ++i) {
    Step(0.02);
    EXPECT_NEAR(Time::GameTime() - start, music_->TimePrecise(), 1e-4);
  }
}

TEST_F(SongClockTest, LoopWrapReanchors) {
  auto* loop = MakeSource(SineClip(1.0));
  loop->SetLoop(true);
  SongClock::Follow(loop);
  loop->Play();
  double previous = Time::GameTime();
  for (int i = 0; i < 150; ++i) {
    FrameLoop::RunFrame(0.02);
    EXPECT_NEAR(Time::GameTime() - previous, 0.02, 1e-5);
    previous = Time::GameTime();
  }
}

}  // namespace
}  // namespace engine::testing
