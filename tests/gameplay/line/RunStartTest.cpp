/*
 * Runs the same start three times with a negative, a positive and a zero music delay. The delay is
 * stored before the level loads, the first tap starts the line, the music or both, and the checks
 * on either side of 0.2 s show when the other one follows.
 */
#include "LevelFixture.h"
#include "music/AudioPlayer.h"
#include "storage/PrefKeys.h"

namespace gameplay_test {
namespace {

using Veltor::AudioPlayer;

// Any state but Stopped counts as started.
bool MusicStarted() {
  return AudioPlayer::Instance()->CurrentState() != AudioPlayer::PlaybackState::Stopped;
}

// A negative delay starts the music first and the line after it; a positive one does the reverse.
struct DelayCase {
  float delay;
  bool lineAtOnce;
  bool musicAtOnce;
};

class RunStartTest : public LevelFixture, public ::testing::WithParamInterface<DelayCase> {
 protected:
  void BeforeLoad() override {
    // Has to be stored before loading, since the line already holds the value when the test body
    // begins.
    engine::Prefs::SetFloat(Veltor::NewUI::PrefKeys::GameMusicDelay.name, GetParam().delay);
  }
};

TEST_P(RunStartTest, FirstTapStartsLineAndMusicShiftedByTheDelay) {
  const DelayCase c = GetParam();
  EXPECT_FLOAT_EQ(line_->MusicDelay, c.delay);
  // The delay is read after this line was written.
  EXPECT_TRUE(Log().Contains("Current music delay: 0"));
  int starts = 0;
  line_->OnStart.Add([&] { ++starts; });
  EXPECT_FALSE(MusicStarted());

  Tap();
  const double tapped = engine::Time::GameTime();
  EXPECT_EQ(line_->Started, c.lineAtOnce);
  EXPECT_EQ(MusicStarted(), c.musicAtOnce);
  EXPECT_EQ(starts, c.lineAtOnce ? 1 : 0);
  // A second tap while a music-first start waits for the line starts nothing twice.
  if (!c.lineAtOnce) Tap();

  // 0.18 s and 0.22 s lie on either side of the 0.2 s delay: still waiting at the first, both
  // running at the second.
  RunUntil(tapped + 0.18);
  EXPECT_EQ(line_->Started, c.lineAtOnce);
  EXPECT_EQ(MusicStarted(), c.musicAtOnce);
  RunUntil(tapped + 0.22);
  EXPECT_TRUE(line_->Started);
  EXPECT_TRUE(MusicStarted());
  // Still one start, even in the music-first case, where a second tap came during the wait.
  EXPECT_EQ(starts, 1);
  // The line runs at the level's speed: 2 x 5 units per second.
  const float z = Position().z;
  Frames(6);
  EXPECT_NEAR(Position().z - z, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(MusicDelay, RunStartTest,
                         ::testing::Values(DelayCase{-0.2f, false, true}, DelayCase{0.2f, true, false},
                                           DelayCase{0.0f, true, true}),
                         [](const auto& info) {
                           // Names each case by the sign of its delay.
                           return info.param.delay < 0   ? std::string("MusicFirst")
                                  : info.param.delay > 0 ? std::string("LineFirst")
                                                         : std::string("Together");
                         });

}  // namespace
}  // namespace gameplay_test
