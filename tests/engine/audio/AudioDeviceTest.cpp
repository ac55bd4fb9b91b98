/*
 * Checks the audio clock, the choice between a live and the offline backend, and what survives
 * closing the device. Offline, sound time advances with the frames that are run, so positions can
 * be compared to within a sample. The backend is shared by the whole process, so tests that switch
 * it install the offline one again before they end.
 */
#include "AudioTestUtil.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"

namespace engine::testing {
namespace {

using AudioDeviceTest = OfflineAudioTest;

TEST_F(AudioDeviceTest, OfflineDeviceMixesExactlyTheFramesRealTime) {
  const double start = Audio::DspTime();
  for (int i = 0; i < 600; ++i) FrameLoop::RunFrame(1.0 / 60);
  EXPECT_NEAR(Audio::DspTime() - start, 10.0, 0.5 / kRate);
  // Frame lengths that are not whole samples carry their fraction over.
  const double before = Audio::DspTime();
  // Dropping the fraction in each frame could lose up to a thousand samples over this loop; the
  // tolerance allows one.
  for (int i = 0; i < 1000; ++i) FrameLoop::RunFrame(0.0123456);
  EXPECT_NEAR(Audio::DspTime() - before, 12.3456, 1.0 / kRate);
}

TEST_F(AudioDeviceTest, FailingLiveDeviceFallsBackToOfflineWithOneWarning) {
  LogCapture cap;
  AudioSettings settings;
  settings.backend = AudioBackendKind::Live;
  settings.liveDevice = "linegame: no such device";
  Audio::Install(settings);
  EXPECT_EQ(Audio::Backend(), AudioBackendKind::Offline);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(
      cap.Contains("[Audio] No sound device could be opened (linegame: no such device); using the offline device"));
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);

  Audio::Install(settings);  // the same request again changes nothing
  EXPECT_EQ(cap.Count(LogLevel::Warning), 1);

  AudioSource* source = MakeSource(SineClip(1.0));
  source->Play();
  RunFor(0.5);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 1.0 / kRate);
  Audio::Install(AudioBackendKind::Offline);
}

TEST_F(AudioDeviceTest, AutoIsOfflineWhenHeadless) {
  // The headless flag is global, so its old value is kept and put back below.
  const bool headless = Application::IsHeadless();
  Application::SetHeadless(true);
  LogCapture cap;
  Audio::Install(AudioBackendKind::Auto);
  EXPECT_EQ(Audio::Backend(), AudioBackendKind::Offline);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  Application::SetHeadless(headless);
  Audio::Install(AudioBackendKind::Offline);
}

TEST_F(AudioDeviceTest, ReopeningTheDeviceKeepsClipsUsable) {
  auto made = SineClip(1.0);
  // The process id keeps test runs going on at the same time from sharing the file.
  const auto file = std::filesystem::temp_directory_path() / ("linegame_reopen_" + std::to_string(::getpid()) + ".wav");
  ASSERT_TRUE(WriteSineFile(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0, 1, kRate));
  auto loaded = AudioClip::FromFile(file);
  AudioSource* a = MakeSource(made);
  AudioSource* b = MakeSource(loaded);
  a->Play();
  b->Play();
  RunFor(0.1);

  Audio::Shutdown();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  EXPECT_EQ(loaded->LoadState(), AudioDataLoadState::Unloaded);  // its samples lived on the device
  EXPECT_EQ(made->LoadState(), AudioDataLoadState::Loaded);
  FrameLoop::RunFrame(1.0 / 60);  // no device: frames still run

  Audio::Install(AudioBackendKind::Offline);
  // The loaded clip lost its samples with the device and is read from its file again, so the file
  // is removed only at the end. Both sources start over from 0: the position is 0.25 afterwards,
  // not 0.35.
  a->Play();
  b->Play();
  RunFor(0.25);
  EXPECT_NEAR(a->TimePrecise(), 0.25, 1.0 / kRate);
  EXPECT_NEAR(b->TimePrecise(), 0.25, 1.0 / kRate);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine::testing
