// Playing, pausing, stopping and fading, frame by frame.
#include "MusicFixture.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace music_testing {
namespace {

using PlaybackTest = MusicTest;

// Checks how the player's state, volume and play position move together as frames pass. The tests
// assign a piece by a cue or a transition, then play, pause, stop or seek, and read the source
// between frames of 0.125 s. Fades of whole eighths land on exact values, a 0.5 s fade moving the
// volume by 0.25 a frame, so each step can be compared. A fade starts from the volume the source
// has at that moment, which is why some tests set it to 0 before playing.
TEST_F(PlaybackTest, CueThenPlayFadesInToFullVolumeOnTheLastFadeFrame) {
  OperationPtr cue = Player().CueMusic("Long", 0.3f);
  EXPECT_FALSE(cue->IsDone());
  // The player counts as transitioning while the cued piece loads, and falls back to stopped once
  // it is assigned.
  EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  WaitFor(cue);
  ASSERT_TRUE(cue->Clip());
  EXPECT_EQ(cue->ClipName(), "Long");
  EXPECT_EQ(Player().CurrentState(), State::Stopped);
  EXPECT_EQ(Player().CurrentClipName(), "Long");
  EXPECT_EQ(Player().CurrentClip(), cue->Clip());
  EXPECT_FALSE(Source().IsPlaying());
  EXPECT_FLOAT_EQ(Player().PlaybackTime(), 0);
  EXPECT_FLOAT_EQ(Player().Progress(), 0);

  // The fade-in climbs from the current volume; from full volume there would be no ramp to
  // measure.
  Player().SetPlaybackVolume(0);
  Player().Play(0.5f, false);
  EXPECT_TRUE(Source().IsPlaying());
  EXPECT_FALSE(Source().Loop());
  for (float expected : {0.25f, 0.5f, 0.75f}) {
    Frames(1);
    EXPECT_FLOAT_EQ(Volume(), expected);
    EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  }
  // The fourth frame completes the 0.5 s. Full volume and the Playing state arrive together on it,
  // not one frame apart.
  Frames(1);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_NEAR(Player().PlaybackTime(), 0.5, kTimeTolerance);  // a cued piece starts at 0
  EXPECT_NEAR(Player().Progress(), 0.5 / 4.0, kTimeTolerance);

  // Already playing: no restart, and the looping flag stays as it was.
  Player().Play(0.5f, true);
  Frames(1);
  EXPECT_FALSE(Source().Loop());
  EXPECT_NEAR(Player().PlaybackTime(), 0.625, kTimeTolerance);
}

TEST_F(PlaybackTest, TransitionFadesOutThenFadesTheNextPieceInFromItsStartTime) {
  // With both pieces cached, no load frames shift the frame counts below.
  Preload({"Long", "Other"});
  Player().TransitionToMusic("Long", 0, 0.5f, 0.5f);
  // Nothing played, so nothing fades out: the piece starts at once, silent.
  EXPECT_EQ(Player().CurrentClipName(), "Long");
  EXPECT_TRUE(Source().IsPlaying());
  EXPECT_TRUE(Source().Loop());
  EXPECT_FLOAT_EQ(Volume(), 0);
  Frames(4);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_FLOAT_EQ(Volume(), 1);

  // The arguments after the name are start time, fade-out, fade-in and looping: four frames down,
  // then two frames up.
  Player().TransitionToMusic("Other", 1.0f, 0.5f, 0.25f, false);
  for (float expected : {0.75f, 0.5f, 0.25f}) {
    Frames(1);
    EXPECT_FLOAT_EQ(Volume(), expected);
    EXPECT_EQ(Player().CurrentClipName(), "Long");
  }
  // The fade-out ends and the pieces are swapped within this one frame, so the new piece stands
  // exactly at its start time, still silent.
  Frames(1);
  EXPECT_EQ(Player().CurrentClipName(), "Other");
  EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  EXPECT_FLOAT_EQ(Volume(), 0);
  EXPECT_NEAR(Player().PlaybackTime(), 1.0, kTimeTolerance);
  EXPECT_FALSE(Source().Loop());
  Frames(1);
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  // The two fade-in frames already play the piece: 1.0 + 2 * 0.125.
  EXPECT_NEAR(Player().PlaybackTime(), 1.25, kTimeTolerance);

  // The piece that already plays: no restart, no fade.
  Player().TransitionToMusic("Other", 0, 0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_NEAR(Player().PlaybackTime(), 1.375, kTimeTolerance);

  // The same piece while paused: a full transition (the paused source does not fade out).
  Player().Pause();
  Player().TransitionToMusic("Other", 0.5f, 0.5f, 0.25f);
  EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  EXPECT_NEAR(Player().PlaybackTime(), 0.5, kTimeTolerance);
  // With no fade-out, the 0.25 s fade-in takes just these two frames and moves the position from
  // 0.5 to 0.75.
  Frames(2);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_NEAR(Player().PlaybackTime(), 0.75, kTimeTolerance);
}

TEST_F(PlaybackTest, TransitionLoadsAPieceThatIsNotCachedYet) {
  engine::LogCapture cap;
  Player().TransitionToMusic("Other", 0.5f);
  EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  // The load, then the fade in.
  WaitUntil([&] { return Player().CurrentState() == State::Playing; }, 8);
  EXPECT_EQ(Player().CurrentClipName(), "Other");
  EXPECT_FLOAT_EQ(Volume(), 1);
  // The piece already moves during its fade-in, so it is past its start time when Playing is
  // reached.
  EXPECT_GT(Player().PlaybackTime(), 0.5f);
  EXPECT_TRUE(cap.Contains("[AudioPlayer] Successfully preloaded audio data for: Other"));
}

TEST_F(PlaybackTest, PauseKeepsThePositionAndPlayResumesThere) {
  StartPlaying("Long");
  // StartPlaying ran one frame; seven more make 8 * 0.125 = 1.0 s, a quarter of the four-second
  // piece.
  Frames(7);
  Player().Pause();
  EXPECT_EQ(Player().CurrentState(), State::Paused);
  EXPECT_FALSE(Source().IsPlaying());
  const float pausedAt = Player().PlaybackTime();
  EXPECT_NEAR(pausedAt, 1.0, kTimeTolerance);
  Frames(4);
  EXPECT_FLOAT_EQ(Player().PlaybackTime(), pausedAt);
  EXPECT_NEAR(Player().Progress(), 0.25, kTimeTolerance);

  // Without a fade the volume is full one frame later.
  Player().Play(0, false);
  EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  Frames(1);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_NEAR(Player().PlaybackTime(), pausedAt + kFrame, kTimeTolerance);

  Player().Pause();
  // Unlike Play, this drops the paused position: one frame later the time is 0.125, not 1.25.
  Player().PlayFromBeginning(0, false);
  Frames(1);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_NEAR(Player().PlaybackTime(), kFrame, kTimeTolerance);
}

TEST_F(PlaybackTest, PauseDoesNothingWhenStoppedAndFreezesAFadeWhereItStood) {
  Player().Pause();
  EXPECT_EQ(Player().CurrentState(), State::Stopped);

  StartPlaying("Long");
  Player().Stop(0);
  // Stop(0) leaves the volume at 1, so it is lowered by hand to give the fade something to climb.
  Player().SetPlaybackVolume(0);
  Player().Play(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
  Player().Pause();
  EXPECT_EQ(Player().CurrentState(), State::Paused);
  Frames(4);
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
  // Pausing must remove the fade, not just outrun it; a tween left on the source would go on
  // changing the volume.
  EXPECT_FALSE(engine::Tweens::IsTweening(&Source()));

  Player().Pause();  // paused already: nothing changes
  EXPECT_EQ(Player().CurrentState(), State::Paused);
}

TEST_F(PlaybackTest, StopFadesOutAndRewindsAndStopZeroActsAtOnce) {
  StartPlaying("Long");
  Frames(4);
  Player().Stop(0.5f);
  EXPECT_EQ(Player().CurrentState(), State::Transitioning);
  // Three of the four frames: 1 - 3 * 0.25 = 0.25, and the piece still sounds.
  Frames(3);
  EXPECT_FLOAT_EQ(Volume(), 0.25f);
  EXPECT_TRUE(Source().IsPlaying());
  Frames(1);
  EXPECT_EQ(Player().CurrentState(), State::Stopped);
  EXPECT_FLOAT_EQ(Volume(), 0);
  EXPECT_FALSE(Source().IsPlaying());
  EXPECT_FLOAT_EQ(Player().PlaybackTime(), 0);
  EXPECT_FLOAT_EQ(Player().Progress(), 0);
  // Stopping keeps the piece assigned, which is why Play works next without another cue.
  EXPECT_EQ(Player().CurrentClipName(), "Long");

  // The next play fades the silent source back in from the start.
  Player().Play(0.25f);
  Frames(2);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_NEAR(Player().PlaybackTime(), 0.25, kTimeTolerance);

  Player().Stop(0);
  EXPECT_EQ(Player().CurrentState(), State::Stopped);
  EXPECT_FALSE(Source().IsPlaying());
  // An immediate stop does not touch the volume, whereas the faded stop above left it at 0.
  EXPECT_FLOAT_EQ(Volume(), 1);
}

TEST_F(PlaybackTest, StartingARoutineCancelsTheRunningFadeWithoutCompletingIt) {
  StartPlaying("Long");
  Player().Stop(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(Volume(), 0.5f);
  // The new fade spreads what is left, 0.5 to 1, over its own 0.25 s, so each of the two frames
  // adds 0.25.
  Player().Play(0.25f);
  EXPECT_FLOAT_EQ(Volume(), 0.5f);  // the fade-out stopped where it stood, not at 0
  Frames(1);
  EXPECT_FLOAT_EQ(Volume(), 0.75f);
  Frames(1);
  EXPECT_FLOAT_EQ(Volume(), 1);
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  // One frame from StartPlaying, two of fade-out and two of fade-in: 5 * 0.125.
  EXPECT_NEAR(Player().PlaybackTime(), 0.625, kTimeTolerance);  // never rewound
}

TEST_F(PlaybackTest, ProgressIsZeroWhenStoppedOneAfterANonLoopingEnd) {
  Preload({"Short", "Long"});
  Player().TransitionToMusic("Short", 0, 0, 0, false);
  Frames(1);
  Frames(2);
  // Three frames in all: 0.375 s of the 0.5 s piece.
  EXPECT_NEAR(Player().Progress(), 0.75, kTimeTolerance);
  Frames(2);  // past the end of the half-second piece
  // The end of the piece does not change the player's state. It still says Playing while the
  // source is silent, and progress reads 1 instead of falling back to 0.
  EXPECT_EQ(Player().CurrentState(), State::Playing);
  EXPECT_FALSE(Source().IsPlaying());
  EXPECT_FLOAT_EQ(Player().Progress(), 1);

  WaitFor(Player().CueMusic("Long"));
  Player().SetPlaybackTime(2);
  // The position was moved to 2 s, but progress reads 0 as long as the player is stopped.
  EXPECT_FLOAT_EQ(Player().Progress(), 0);
}

// An input and the value it must be clamped to, for both times and speeds. No clamped result is
// negative, so a negative number is free to stand for the length.
struct ClampCase {
  float given;
  float expected;  // negative: the clip's length
};

TEST_F(PlaybackTest, SetPlaybackTimeClampsIntoTheClip) {
  Player().SetPlaybackTime(2);  // no clip yet: nothing to move
  EXPECT_FLOAT_EQ(Player().PlaybackTime(), 0);
  WaitFor(Player().CueMusic("Long"));
  // The length is known only once the clip is loaded, so the table cannot hold it; 100 must end up
  // here, at about 4 s.
  const float length = Player().CurrentClip()->Length();
  for (ClampCase c : {ClampCase{-1, 0}, ClampCase{1.5f, 1.5f}, ClampCase{100, -1}}) {
    Player().SetPlaybackTime(c.given);
    EXPECT_NEAR(Player().PlaybackTime(), c.expected < 0 ? length : c.expected, kTimeTolerance) << c.given;
  }
}

TEST_F(PlaybackTest, SetPlaybackSpeedClampsToATenthUpToThree) {
  // Zero and negative speeds both rise to 0.1, so the music cannot be frozen or reversed this way;
  // 5 falls to 3, and 1.5 passes unchanged.
  for (ClampCase c : {ClampCase{0, 0.1f}, ClampCase{-2, 0.1f}, ClampCase{5, 3}, ClampCase{1.5f, 1.5f}}) {
    Player().SetPlaybackSpeed(c.given);
    EXPECT_FLOAT_EQ(Player().PlaybackSpeed(), c.expected) << c.given;
  }
}

TEST_F(PlaybackTest, SceneEventsReachTheOneArgumentOperationsByName) {
  // The calls below find their methods by string, so the type has to be registered first.
  engine::TypeRegistry::Register<AudioPlayer>("AudioPlayer");
  StartPlaying("Long");
  EXPECT_TRUE(engine::TypeRegistry::Invoke(Player(), "SetPlaybackSpeed", 2.0f));
  EXPECT_FLOAT_EQ(Player().PlaybackSpeed(), 2.0f);
  EXPECT_TRUE(engine::TypeRegistry::Invoke(Player(), "Stop", 0.25f));
  // Two frames cover the 0.25 s fade, so the argument reached Stop as well.
  Frames(2);
  EXPECT_EQ(Player().CurrentState(), State::Stopped);
  EXPECT_FLOAT_EQ(Volume(), 0);
}

}  // namespace
}  // namespace music_testing
