/*
 * Builds sine clips and files, and supplies the fixture that gives each test a fresh world, an
 * offline device and an empty scene. Tests take a source from MakeSource and advance it with
 * RunFor, which runs engine frames instead of waiting. The listener's volume and pause are global,
 * so the fixture resets them both before and after a test.
 */
#pragma once
// Shared helpers for the audio tests: every test runs on the offline device.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine::testing {

constexpr int kRate = 44100;
// One offline mix block: positions read back must be within this.
constexpr double kBlock = 1024.0 / kRate;

// Samples are interleaved and each channel carries the same wave. The amplitude is 0.5, which
// bounds the peaks tests can expect.
inline std::vector<float> Sine(int frames, int channels, int rate, double hz = 440) {
  std::vector<float> out(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      out[static_cast<size_t>(f * channels + c)] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * f / rate));
  return out;
}

inline std::shared_ptr<AudioClip> SineClip(double seconds, int channels = 1, int rate = kRate) {
  // Rounds rather than truncates, so a product just below a whole number does not lose a frame.
  const int frames = static_cast<int>(std::lround(seconds * rate));
  auto clip = AudioClip::Create("sine", frames, channels, rate);
  clip->SetData(Sine(frames, channels, rate), 0);
  return clip;
}

// Writes a sine file in the given libsndfile format; returns false when the format is unavailable.
inline bool WriteSineFile(const std::filesystem::path& path, int format, double seconds, int channels, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
  if (sf == nullptr) return false;
  const int frames = static_cast<int>(std::lround(seconds * rate));
  const std::vector<float> data = Sine(frames, channels, rate);
  // The count is in frames, not single floats; data holds frames * channels values.
  sf_writef_float(sf, data.data(), frames);
  sf_close(sf);
  return true;
}

class OfflineAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameLoop::ResetWorld();
    Audio::Install(AudioBackendKind::Offline);
    AudioListener::SetVolume(1);
    AudioListener::SetPaused(false);
    SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    FrameLoop::ResetWorld();
    AudioListener::SetPaused(false);
    AudioListener::SetVolume(1);
  }

  // The clip may be null. The caller does not delete the source: it goes away with its game
  // object.
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
    GameObject* go = GameObject::Create("Source");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }

  // Runs frames until `seconds` of real time have passed.
  static void RunFor(double seconds, double frame = 1.0 / 60) {
    // The last frame is shortened to land on the requested time: 0.98 s is 58 full frames and one
    // of about 13 ms. The 1e-9 keeps rounding in t from adding a sliver of a frame.
    for (double t = 0; t < seconds - 1e-9; t += frame) FrameLoop::RunFrame(std::min(frame, seconds - t));
  }
};

}  // namespace engine::testing
