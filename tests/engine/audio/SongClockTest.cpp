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
    Audio::SetOfflineClock(0, 0);
    SongClock::Release();
    OfflineAudioTest::TearDown();
  }

  // Runs one frame and returns how far game time moved.
  static double Step(double real) {
    const double before = Time::GameTime();
    FrameLoop::RunFrame(real);
    return Time::GameTime() - before;
  }

  // Frames of `frame` seconds (0: uneven ones) for `seconds`; returns the worst gap between the game
  // clock and the music (by the device clock, exact whatever the reports say) over them, after the
  // first `settle` seconds (a stepped report shows a drifting clock only after a while).
  double WorstGap(double seconds, double frame, double settle = kSettle) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> uneven(0.008, 0.034);
    const double game0 = Time::GameTime(), dsp0 = Audio::DspTime();
    double worst = 0;
    for (double t = 0; t < seconds;) {
      const double real = frame > 0 ? frame : uneven(rng);
      FrameLoop::RunFrame(real);
      t += real;
      if (t > settle)
        worst = std::max(worst, std::fabs((Time::GameTime() - game0) - music_->Pitch() * (Audio::DspTime() - dsp0)));
    }
    return worst;
  }

  static constexpr double kSettle = 3.0;
  AudioSource* music_ = nullptr;
};

// A device whose clock runs 0.5 % off the system clock and reports positions in 10 ms steps.
// Uneven frames spread the reports' lags less evenly: the lock holds to 2 ms there.
struct OffClock {
  double drift;
  double frame;
  double tolerance;
};
constexpr OffClock kOffClocks[] = {{0.005, 1.0 / 60, 1e-3},   {-0.005, 1.0 / 60, 1e-3}, {0.005, 1.0 / 30, 1e-3},
                                   {-0.005, 1.0 / 240, 1e-3}, {0.005, 0, 2e-3},         {-0.005, 0, 2e-3}};

TEST_F(SongClockTest, GameTimeKeepsToADriftingSteppedDevice) {
  for (const OffClock& c : kOffClocks) {
    Audio::SetOfflineClock(c.drift, 0.01);
    music_->Stop();
    music_->Play();
    EXPECT_LT(WorstGap(25, c.frame), c.tolerance) << c.drift << " " << c.frame;
    EXPECT_NEAR(SongClock::Instance().DeviceDrift(), c.drift, 5e-4) << c.drift << " " << c.frame;
  }
}

TEST_F(SongClockTest, PauseAndSeekKeepTheLockOnADriftingSteppedDevice) {
  for (double drift : {0.005, -0.005}) {
    Audio::SetOfflineClock(drift, 0.01);
    music_->Stop();
    music_->Play();
    EXPECT_LT(WorstGap(5, 1.0 / 60), 1e-3) << drift;
    // The pause page: game time stands, the music holds.
    music_->Pause();
    Time::SetTimeScale(0);
    RunFor(1.0);
    Time::SetTimeScale(1);
    music_->UnPause();
    EXPECT_LT(WorstGap(5, 1.0 / 60), 1e-3) << drift << " after a pause";
    // A revival: the music is put back to the crown's time and resumes from there.
    music_->Pause();
    music_->SetTime(3.0);
    RunFor(0.5);
    music_->UnPause();
    EXPECT_LT(WorstGap(5, 1.0 / 60), 1e-3) << drift << " after a seek";
  }
}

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
