#pragma once
// A fresh world on the offline audio device, with an assets root of generated music pieces.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "music/AudioPlayer.h"

namespace music_testing {

namespace fs = std::filesystem;
using Veltor::AudioPlayer;
using State = AudioPlayer::PlaybackState;
using OperationPtr = std::shared_ptr<AudioPlayer::AudioLoadOperation>;

constexpr int kRate = 44100;
// Frames of 1/8 s: fades of whole eighths end exactly on a frame.
constexpr double kFrame = 0.125;
// The offline device is exact to the sample; allow a few for the Vorbis round trip.
constexpr double kTimeTolerance = 1e-3;

inline void WriteOgg(const fs::path& path, double seconds) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
  const auto frames = static_cast<sf_count_t>(std::lround(seconds * kRate));
  std::vector<float> data(static_cast<size_t>(frames));
  for (sf_count_t i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = 0.3f * std::sin(2 * M_PI * 330 * i / kRate);
  EXPECT_EQ(sf_writef_float(sf, data.data(), frames), frames);
  sf_close(sf);
}

class MusicTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previousRoot_ = engine::Resources::Root();
    root_ = fs::temp_directory_path() / ("music_tests_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "Music");
    WriteOgg(root_ / "Music/Long.ogg", 4.0);
    WriteOgg(root_ / "Music/Other.ogg", 3.0);
    WriteOgg(root_ / "Music/Short.ogg", 0.5);
    for (int i = 1; i <= 7; ++i) WriteOgg(root_ / ("Music/P" + std::to_string(i) + ".ogg"), 1.0);
    // A file with an audio extension that no decoder reads.
    std::FILE* broken = std::fopen((root_ / "Music/Broken.ogg").c_str(), "wb");
    std::fputs("not a sound", broken);
    std::fclose(broken);
  }
  static void TearDownTestSuite() {
    engine::Audio::Shutdown();
    engine::Resources::SetRoot(previousRoot_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  void SetUp() override {
    engine::Application::SetHeadless(true);
    engine::FrameLoop::ResetWorld();
    engine::Tweens::Clear();
    engine::Audio::Install(engine::AudioBackendKind::Offline);
    engine::AudioListener::SetVolume(1);
    engine::Tweens::Install();
    engine::Resources::SetRoot(root_);
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    engine::Tweens::Clear();
    engine::FrameLoop::ResetWorld();
  }

  static void Frames(int n, double seconds = kFrame) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame(seconds);
  }
  // Headless, a piece loads and decodes within this many frames, however fast the machine is: one for
  // the load, one for the decode's arrival.
  static constexpr int kLoadFrames = 2;
  // Runs frames until the operation is done, at most `frames` of them.
  static void WaitFor(const OperationPtr& operation, int frames = kLoadFrames) {
    for (int i = 0; i < frames && !operation->IsDone(); ++i) engine::FrameLoop::RunFrame(kFrame);
    ASSERT_TRUE(operation->IsDone()) << operation->ClipName();
  }
  // Runs frames until `done` holds, at most `frames` of them.
  static void WaitUntil(const std::function<bool()>& done, int frames = kLoadFrames) {
    for (int i = 0; i < frames && !done(); ++i) engine::FrameLoop::RunFrame(kFrame);
    ASSERT_TRUE(done());
  }

  AudioPlayer& Player() { return *AudioPlayer::Instance(); }
  engine::AudioSource& Source() { return *Player().GetComponent<engine::AudioSource>(); }
  float Volume() { return Source().Volume(); }

  // Loads the pieces into the cache, one after another (so the access order is theirs).
  void Preload(std::initializer_list<const char*> names) {
    for (const char* name : names) WaitFor(Player().PreloadMusic(name));
  }
  // A cached piece playing at full volume from `startTime`.
  void StartPlaying(const std::string& name, float startTime = 0) {
    Preload({name.c_str()});
    Player().TransitionToMusic(name, startTime, 0, 0, true);
    Frames(1);
    ASSERT_EQ(Player().CurrentState(), State::Playing);
    ASSERT_FLOAT_EQ(Volume(), 1.0f);
  }

 private:
  static inline fs::path root_;
  static inline fs::path previousRoot_;
};

}  // namespace music_testing
