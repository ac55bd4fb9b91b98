/*
 * Drives an AudioSource on the offline device and compares what it reports, and what reaches the
 * mix, with values worked out by hand. A test builds a source around a generated sine, calls its
 * controls, advances time with RunFor, then reads TimePrecise, IsPlaying or Audio::OfflinePeak.
 * Checks placed directly after a control call, with no RunFor between, demand that the call takes
 * effect at once rather than on the next frame. Clip lengths and run times are chosen together, so
 * changing one usually means working out the expected positions again.
 */
#include "AudioTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"

namespace engine::testing {
namespace {

using AudioSourceTest = OfflineAudioTest;

TEST_F(AudioSourceTest, PlayPauseSeekResumeReadsBackExactPositions) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.5);
  // Time() is only held to one mix block, about 23 ms, while TimePrecise() must be within one
  // sample, about 0.023 ms.
  EXPECT_NEAR(source->Time(), 0.5, kBlock);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 1.0 / kRate);

  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  RunFor(0.3);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 1.0 / kRate);

  source->SetTime(1.5);
  EXPECT_NEAR(source->TimePrecise(), 1.5, 1.0 / kRate);
  RunFor(0.1);
  EXPECT_NEAR(source->TimePrecise(), 1.5, 1.0 / kRate);  // still paused
  EXPECT_FALSE(source->IsPlaying());

  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 1.75, 1.0 / kRate);
  // 1.75 * 44100 is exactly 77175, so the cast drops nothing and the sample position can be
  // compared for equality.
  EXPECT_EQ(source->TimeSamples(), static_cast<int>(1.75 * kRate));

  // 1.75 s plus 0.3 s would be 2.05 s, past the 2 s clip. A natural end rewinds to 0 instead of
  // leaving the position at the clip's length.
  RunFor(0.3);  // past the end of a clip that does not loop
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->TimePrecise(), 0);
}

TEST_F(AudioSourceTest, SeekWhilePlayingMovesThePosition) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play();
  RunFor(0.2);
  source->SetTime(1.0);
  EXPECT_NEAR(source->TimePrecise(), 1.0, 1.0 / kRate);
  RunFor(0.5);
  EXPECT_NEAR(source->TimePrecise(), 1.5, 1.0 / kRate);
  // 44100 / 4 is sample 11025, or 0.25 s, so the next 0.25 s of playing ends at 0.5 s.
  source->SetTimeSamples(kRate / 4);
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 1.0 / kRate);
  source->SetTime(-3);  // clamped into the clip
  EXPECT_NEAR(source->TimePrecise(), 0.0, 1.0 / kRate);
}

// The expected position is playedFor * pitch, for example 1.0 s at 1.5 gives 1.5 s. Keep new cases
// below the 2 s clip length, since reaching the end would rewind the position to 0.
struct PitchCase {
  float pitch;
  double playedFor;
  double position;
};

class AudioSourcePitchTest : public OfflineAudioTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitchTest, PositionAdvancesByPitch) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->SetPitch(GetParam().pitch);
  source->Play();
  RunFor(GetParam().playedFor);
  EXPECT_NEAR(source->TimePrecise(), GetParam().position, 2.0 / kRate);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest,
                         ::testing::Values(PitchCase{1.0f, 0.5, 0.5}, PitchCase{2.0f, 0.5, 1.0},
                                           PitchCase{0.5f, 1.0, 0.5}, PitchCase{1.5f, 1.0, 1.5}));

TEST_F(AudioSourceTest, PitchTwoHalvesTheTimeToTheEnd) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->SetPitch(2);
  source->Play();
  // At pitch 2 this covers 1.96 s of the 2 s clip. The next 0.04 s brings it to 2.04 s, so the end
  // must fall between the two checks.
  RunFor(0.98);
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.04);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopPutsThePositionBackToZero) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play();
  RunFor(0.5);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->TimePrecise(), 0);
  RunFor(0.1);
  // Time has passed since Stop, so this catches a voice that keeps advancing the position after
  // being stopped.
  EXPECT_EQ(source->TimePrecise(), 0);
  source->Play();
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 0.25, 1.0 / kRate);
}

TEST_F(AudioSourceTest, StoppedSourceStartsAtTheSetPosition) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->SetTime(1.2);
  // Nothing has played yet, so the set position must come back almost exactly, not just to the
  // nearest sample.
  EXPECT_NEAR(source->TimePrecise(), 1.2, 1e-9);
  source->Play();
  RunFor(0.3);
  EXPECT_NEAR(source->TimePrecise(), 1.5, 1.0 / kRate);

  // UnPause of a stopped source starts it at its set position too.
  source->Stop();
  source->SetTime(0.4);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.1);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 1.0 / kRate);
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesAndOnAPlayingOneRestarts) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play();
  RunFor(0.5);
  source->Pause();
  source->Play();
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 0.75, 1.0 / kRate);
  // Restarting gives 0.25 s after the next run; if this call were ignored, the position would be
  // 1.0 s.
  source->Play();
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 0.25, 1.0 / kRate);
}

TEST_F(AudioSourceTest, LoopingClipWraps) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->SetLoop(true);
  source->Play();
  RunFor(2.5);
  EXPECT_TRUE(source->IsPlaying());
  // 2.5 s of playing wraps once around the 2 s clip, leaving 0.5 s.
  EXPECT_NEAR(source->TimePrecise(), 0.5, 2.0 / kRate);
  source->SetLoop(false);
  // With looping off, 1.5 s of the clip remain, so 1.6 s is enough to pass the end.
  RunFor(1.6);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayStartsOnTheSample) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play(0.5);
  // A source waiting for its delayed start already counts as playing, though its position stays at
  // 0 until the delay is over.
  EXPECT_TRUE(source->IsPlaying());
  RunFor(0.3);
  EXPECT_EQ(source->TimePrecise(), 0);
  RunFor(0.45);
  // 0.75 s have passed in all, 0.5 s of them delay, which leaves 0.25 s of clip played.
  EXPECT_NEAR(source->TimePrecise(), 0.25, 1.0 / kRate);

  source->Stop();
  // PlayScheduled takes a time on the device clock, hence the added DspTime(), whereas Play takes
  // a delay from now.
  source->PlayScheduled(Audio::DspTime() + 0.1);
  source->Pause();  // a pause before the start cancels it
  RunFor(0.2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->TimePrecise(), 0);
}

TEST_F(AudioSourceTest, VolumeMuteAndTheListenerShapeTheMix) {
  AudioSource* source = MakeSource(SineClip(3.0));
  source->SetLoop(true);
  source->Play();
  RunFor(0.1);
  // The level at full volume, against which the later peaks are measured. The peak is no running
  // maximum: it has to fall again once the source is turned down or muted.
  const float full = Audio::OfflinePeak();
  ASSERT_GT(full, 0.1f);

  source->SetVolume(0.5f);
  RunFor(0.1);
  EXPECT_NEAR(Audio::OfflinePeak(), full * 0.5f, full * 0.05f);
  source->SetVolume(4.0f);  // clamped
  EXPECT_EQ(source->Volume(), 1.0f);

  source->SetMute(true);
  RunFor(0.1);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
  source->SetMute(false);

  // The clamp above left the source's own volume at 1, so the listener alone scales the mix to a
  // quarter of the full level.
  AudioListener::SetVolume(0.25f);
  RunFor(0.1);
  EXPECT_NEAR(Audio::OfflinePeak(), full * 0.25f, full * 0.05f);
  AudioListener::SetVolume(0);
  RunFor(0.1);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
  AudioListener::SetVolume(1);

  // A paused listener silences and holds every voice; the source still counts as playing.
  const double before = source->TimePrecise();
  AudioListener::SetPaused(true);
  RunFor(0.2);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->TimePrecise(), before, 1.0 / kRate);
  AudioListener::SetPaused(false);
  RunFor(0.2);
  EXPECT_GT(Audio::OfflinePeak(), 0.1f);
  EXPECT_NEAR(source->TimePrecise(), before + 0.2, 1.0 / kRate);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithTheSource) {
  AudioSource* source = MakeSource(nullptr);
  source->PlayOneShot(SineClip(0.5), 0.5f);
  // IsPlaying covers the source's own clip only, so a sounding one-shot does not make it true.
  EXPECT_FALSE(source->IsPlaying());
  RunFor(0.1);
  EXPECT_GT(Audio::OfflinePeak(), 0.05f);
  source->Stop();
  // Only 0.1 s of the 0.5 s one-shot had run, so silence here comes from Stop and not from the
  // clip's end.
  RunFor(0.1);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);

  source->PlayOneShot(SineClip(0.2));
  RunFor(0.3);  // ran out by itself
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
  LogCapture cap;
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(cap.Contains("[Audio] PlayOneShot was called without a clip"));
}

TEST_F(AudioSourceTest, AssigningAClipStopsAndRewinds) {
  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play();
  RunFor(0.5);
  source->SetClip(SineClip(1.0));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->TimePrecise(), 0);
  source->Play();
  RunFor(0.5);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 1.0 / kRate);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  GameObject* go = GameObject::Create("Music");
  // The object is inactive while the component and clip are added, so activating it is the first
  // moment the source can start. Play is never called here.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(SineClip(1.0));
  EXPECT_FALSE(source->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  go->SetActive(false);  // disabling stops it
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SourceWithoutClipOrDestroyedWhilePlayingIsHarmless) {
  AudioSource* empty = MakeSource(nullptr);
  empty->Play();
  empty->SetTime(1);
  EXPECT_FALSE(empty->IsPlaying());
  // Without a clip there is no length to seek in, so the position stays 0 despite SetTime(1).
  EXPECT_EQ(empty->Time(), 0);

  AudioSource* source = MakeSource(SineClip(2.0));
  source->Play();
  source->PlayOneShot(SineClip(2.0));
  RunFor(0.1);
  // Both the clip and the one-shot have about 1.9 s left, so silence afterwards shows that
  // destroying the object ended both voices.
  DestroyImmediate(source->GetGameObject());
  RunFor(0.1);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
}

TEST_F(AudioSourceTest, UnloadingTheClipStopsItsSources) {
  auto clip = SineClip(2.0);
  AudioSource* source = MakeSource(clip);
  source->Play();
  RunFor(0.1);
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
  // A second unload has nothing left to release and reports false.
  EXPECT_FALSE(clip->UnloadAudioData());
  EXPECT_FALSE(clip->LoadAudioData());  // a made clip has nothing to reload from
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  RunFor(0.1);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
