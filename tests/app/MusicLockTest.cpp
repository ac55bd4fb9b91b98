// The line keeps to the music over a whole level even when the device's clock runs off the system
// clock and reports its position in steps; and a tap turns the line where it was at the tap's
// moment, so the corners do not depend on the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LevelRun.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SongClock.h"

namespace level_run {
namespace {

class MusicLock : public LevelRunTest {
 protected:
  static constexpr double kSettle = 3.0;
  static constexpr double kStep = 0.01;
  void SetDeviceClock(double drift) {
    drift_ = drift;
    engine::Audio::SetOfflineClock(drift, kStep);
  }
  double drift_ = 0;
  double worstAt = 0;  // seconds of music since the line started

  void TearDown() override {
    engine::Audio::SetOfflineClock(0, 0);
    LevelRunTest::TearDown();
  }

  // Called after each frame: sums the line's run and `speed x music time` (the music's exact
  // position, whatever the device reports) from the frame the line starts in until it
  // or the music stops, and keeps their worst gap in seconds of music after the first kSettle
  // seconds.
  void WatchTheLock(LevelRun& run, double& worst, double& music, double& travelled, double& onTheBeat) {
    Veltor::MainLine* line = run.Line();
    // The lock holds while the music plays (it may end before the line stops).
    Veltor::AudioPlayer* player = engine::FindObjectOfType<Veltor::AudioPlayer>();
    const bool playing = player && player->Source() && player->Source()->IsPlaying();
    if (!line->Started || line->Stopped || !playing) {
      music = -1;
      return;
    }
    // Where the voice really is: read with the steps off for the moment.
    engine::Audio::SetOfflineClock(drift_, 0);
    const double now = player->Source()->TimePrecise();
    engine::Audio::SetOfflineClock(drift_, kStep);
    // The music starts playing after the frame the line starts in.
    if (music >= 0 && line->PlayerSpeed > 0) {
      const double speed = line->PlayerSpeed * 5;
      travelled += speed * engine::Time::DeltaTime();
      onTheBeat += speed * (now - music);
      // A stepped report shows a drifting clock only after a few seconds of music.
      if (onTheBeat > kSettle * speed && std::fabs(travelled - onTheBeat) / speed > worst) {
        worst = std::fabs(travelled - onTheBeat) / speed;
        worstAt = onTheBeat / speed;
      }
    }
    music = now;
  }
};

struct DeviceClock {
  double drift;
  const char* name;
};

class MusicLockOverALevel : public MusicLock, public ::testing::WithParamInterface<DeviceClock> {};

TEST_P(MusicLockOverALevel, AutoplayWinsWithTheLineOnTheMusicWithinAMillisecond) {
  SetDeviceClock(GetParam().drift);
  Veltor::GuidelineManager::SetAutoplayAll(true);
  LevelRun run(1);
  ASSERT_TRUE(run.Load());
  double worst = 0, music = -1, travelled = 0, onTheBeat = 0;
  run.Tap();
  run.RunUntil(
      [&] {
        WatchTheLock(run, worst, music, travelled, onTheBeat);
        return run.Won() || run.Deaths() > 0;
      },
      run.Beats().lastBeat + 10);
  Veltor::MainLine* line = run.Line();
  EXPECT_TRUE(run.Won()) << "the line died at " << Show(line->GetTransform()->Position());
  EXPECT_EQ(run.Turns(), static_cast<int>(engine::FindObjectsOfType<Veltor::TapField>().size()));
  EXPECT_EQ(line->DiamondCount, 10);
  EXPECT_EQ(line->CheckpointCount, 3);
  EXPECT_GT(onTheBeat, 100.0) << "the line hardly ran";
  EXPECT_LT(worst, 1e-3) << "seconds of music between the line's run and the music's, " << worstAt << " s in";
  EXPECT_NEAR(engine::SongClock::Instance().DeviceDrift(), GetParam().drift, 5e-4);
}

TEST_P(MusicLockOverALevel, ARevivalSeekKeepsTheLock) {
  SetDeviceClock(GetParam().drift);
  Veltor::GuidelineManager::SetAutoplayAll(true);
  LevelRun run(1);
  ASSERT_TRUE(run.Load());
  double worst = 0, music = -1, travelled = 0, onTheBeat = 0;
  // Dies after its second crown, revives there (the music seeks back) and plays to the gate.
  const std::vector<double>& turns = run.Beats().turns;
  const auto after = std::upper_bound(turns.begin(), turns.end(), 0.68 * run.Beats().lastBeat);
  ASSERT_TRUE(after != turns.begin() && after != turns.end());
  run.TapAtMusicTime((*(after - 1) + *after) / 2);  // between two turns: a wrong one
  run.Tap();
  ASSERT_TRUE(run.RunUntil([&] { return run.Deaths() > 0; }, run.Beats().lastBeat));
  ASSERT_TRUE(run.Line()->Checkpoint1) << "died before any crown";
  run.Line()->Revive();
  run.Line()->UIShown = false;
  ASSERT_TRUE(run.RunUntil([&] { return run.Line()->allowClick; }, 3));
  run.Tap();
  run.RunUntil(
      [&] {
        WatchTheLock(run, worst, music, travelled, onTheBeat);
        return run.Won();
      },
      run.Beats().lastBeat + 10);
  EXPECT_TRUE(run.Won());
  EXPECT_GT(onTheBeat, 20.0) << "the revived line hardly ran";
  EXPECT_LT(worst, 1e-3) << "seconds of music between the revived line's run and the music's, " << worstAt << " s in";
}

INSTANTIATE_TEST_SUITE_P(DeviceClocks, MusicLockOverALevel,
                         ::testing::Values(DeviceClock{0.005, "Fast"}, DeviceClock{-0.005, "Slow"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays Level1 by scripted taps (on the beat map's turns, as recorded at 60 Hz) in frames of
// `frame` seconds; returns where each turn put its corner.
std::vector<engine::Vector3> Corners(double frame) {
  LevelRun run(1);
  EXPECT_TRUE(run.Load());
  if (!run.Line()) return {};
  std::vector<engine::Vector3> corners;
  Veltor::MainLine* line = run.Line();
  const engine::EventToken token = line->OnTurn.Add([&] { corners.push_back(line->GetTransform()->Position()); });
  app::RunOptions o;
  o.frameSeconds = frame;
  o.seconds = run.Beats().lastBeat + 2;
  o.inputs.push_back({});
  for (double t : run.Beats().turns) {
    app::ScriptedInput tap;
    tap.time = t + 1.0 / 60;
    o.inputs.push_back(tap);
  }
  o.afterFrame = [&] { return !line->Stopped; };
  app::GameRunner::Run(o);
  line->OnTurn.Remove(token);
  return corners;
}

TEST_F(MusicLock, TurnCornersDoNotDependOnTheFrameRate) {
  const std::vector<engine::Vector3> slow = Corners(1.0 / 30);
  // A fresh world for the second run, as the fixture gives each test.
  engine::FrameLoop::ResetWorld();
  engine::Input::Reset();
  engine::Prefs::Close();
  engine::Prefs::Open(dir_.File("prefs-240.db"));
  const std::vector<engine::Vector3> fast = Corners(1.0 / 240);
  ASSERT_GT(slow.size(), 10u);
  ASSERT_EQ(slow.size(), fast.size());
  for (size_t i = 0; i < slow.size(); ++i)
    EXPECT_LT(engine::Vector3::Distance(slow[i], fast[i]), 0.01f)
        << "turn " << i << ": " << Show(slow[i]) << " at 30 Hz, " << Show(fast[i]) << " at 240 Hz";
}

}  // namespace
}  // namespace level_run
