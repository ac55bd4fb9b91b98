#include <functional>
#include <map>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/src/AudioStream.h"

namespace engine::testing {
namespace {

struct StreamCase {
  const char* name;
  int format;
  int channels;
  int rate;
  double drift;         // the offline clock against the system clock
  double positionStep;  // reported positions in steps of this many seconds
  bool samples;         // whether the offline device wants samples at all
  // When the loop is turned off: at 328 the clip's start is already queued after its end, so the
  // voice restarts at its sample, which drops a resampler's fraction of one; at 160 it is not.
  int loopOff;
};

// What a source shows after each frame.
struct Sample {
  double time;
  bool playing;
  float peak;
  bool operator==(const Sample&) const = default;
};

class AudioStreamingTest : public OfflineAudioTest, public ::testing::WithParamInterface<StreamCase> {
 protected:
  void SetUp() override {
    OfflineAudioTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("linegame_stream_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    OfflineAudioTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Plays `file` through a script of calls, as a whole clip or streamed, and records every frame.
  std::vector<Sample> Run(const std::filesystem::path& file, bool streamed) {
    const StreamCase& c = GetParam();
    FrameLoop::ResetWorld();
    // A fresh device: the mixer's carried fraction of a frame must not pass from one run to the next.
    Audio::Shutdown();
    AudioSettings settings;
    settings.backend = AudioBackendKind::Offline;
    settings.offlineSamples = c.samples;
    settings.offlineDrift = c.drift;
    settings.offlinePositionStep = c.positionStep;
    Audio::Install(settings);
    SceneManager::CreateScene("Test");
    auto clip = AudioClip::FromFile(file, false);
    if (streamed) clip->SetLoadType(AudioClipLoadType::Streaming);
    EXPECT_EQ(clip->Streams(), streamed);
    AudioSource* source = MakeSource(clip);
    source->SetPlayOnAwake(false);
    const std::map<int, std::function<void()>> script = {
        {0, [&] { source->Play(); }},
        {30, [&] { source->Pause(); }},
        {40, [&] { source->UnPause(); }},
        {50, [&] { source->SetTime(2.2); }},  // forward past what is queued
        {60, [&] { source->SetTime(0.4); }},  // back
        {70, [&] { source->Pause(); }},
        {75, [&] { source->SetTime(1.5); }},  // while paused
        {80, [&] { source->UnPause(); }},
        {90, [&] { source->SetPitch(1.5f); }},
        {100, [&] { source->SetPitch(1.0f); }},
        {110, [&] { source->Stop(); }},
        {112, [&] { source->SetTime(2.5); }},
        {114, [&] { source->SetLoop(true); }},
        {115, [&] { source->Play(0.1); }},  // starts on a sample inside a mix
        {c.loopOff, [&] { source->SetLoop(false); }},
        {345, [&] { source->Play(); }},  // ran to its end before: starts from 0 again
    };
    std::vector<Sample> out;
    for (int frame = 0; frame < 380; ++frame) {
      if (auto it = script.find(frame); it != script.end()) it->second();
      FrameLoop::RunFrame(1.0 / 60);
      out.push_back({source->TimePrecise(), source->IsPlaying(), Audio::OfflinePeak()});
    }
    return out;
  }

  std::filesystem::path dir_;
};

// A streamed clip decodes only what its voice is about to play; what anyone hears and reads back
// must be the same as from the clip decoded whole, frame by frame, through seeks, pauses, pitch,
// delayed starts, loops and the natural end.
TEST_P(AudioStreamingTest, PlaysExactlyAsTheWholeClip) {
  const StreamCase& c = GetParam();
  const auto file = dir_ / (std::string("tone") + (c.format & SF_FORMAT_OGG ? ".ogg" : ".wav"));
  ASSERT_TRUE(WriteSineFile(file, c.format, 3.0, c.channels, c.rate)) << file;
  const std::vector<Sample> whole = Run(file, false);
  const std::vector<Sample> streamed = Run(file, true);
  ASSERT_EQ(whole.size(), streamed.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(whole[i].time, streamed[i].time) << "frame " << i;
    EXPECT_EQ(whole[i].playing, streamed[i].playing) << "frame " << i;
    // Stopping and restarting a voice for a seek smooths the jump differently from moving its
    // offset, so the loudest sample may differ in the frame of a seek; silence is silence.
    EXPECT_EQ(whole[i].peak > 0.05f, streamed[i].peak > 0.05f) << "frame " << i;
    if (!c.samples) {
      EXPECT_EQ(streamed[i].peak, 0.0f) << "frame " << i;
    }
  }
  // The script did reach the interesting states: a loop wrapped, and the end was reached.
  bool wrapped = false, ended = false;
  for (size_t i = 116; i < 345; ++i) {
    wrapped = wrapped || streamed[i].time < streamed[i - 1].time - 1.0;
    ended = ended || !streamed[i].playing;
  }
  EXPECT_TRUE(wrapped);
  EXPECT_TRUE(ended);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, AudioStreamingTest,
    ::testing::Values(StreamCase{"OggStereo", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 0, 0, true, 328},
                      StreamCase{"WavMonoResampled", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0, 0, true, 160},
                      StreamCase{"DriftingSteppedClock", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 0.005, 0.01, true,
                                 328},
                      StreamCase{"SilentForNoListener", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 0, 0, false, 328}),
    [](const auto& info) { return std::string(info.param.name); });

// Channels beyond two fold into stereo: even ones to the left, odd ones to the right, averaged;
// reading resumes exactly where a seek put it.
TEST(AudioStreamTest, FoldsChannelsAndSeeksToTheFrame) {
  const auto file = std::filesystem::temp_directory_path() / ("linegame_fold_" + std::to_string(::getpid()) + ".wav");
  struct Case {
    int channels;
    std::vector<float> frame;  // one frame's channels
    std::vector<float> heard;  // what the stream gives
  };
  const std::vector<Case> cases = {
      {1, {0.5f}, {0.5f}},
      {2, {0.5f, -0.25f}, {0.5f, -0.25f}},
      {4, {0.5f, -0.25f, 0.25f, 0.75f}, {0.375f, 0.25f}},
      {5, {0.3f, -0.5f, 0.6f, 0.5f, 0.9f}, {0.6f, 0.0f}},
  };
  for (const Case& c : cases) {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = c.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr);
    std::vector<float> data;
    for (int f = 0; f < 100; ++f) {
      // Frame f: the case's frame scaled by f / 100, so a frame's number can be read back.
      for (float v : c.frame) data.push_back(v * static_cast<float>(f) / 100.0f);
    }
    sf_writef_float(sf, data.data(), 100);
    sf_close(sf);

    std::string error;
    auto stream = AudioStream::Open(file, error);
    ASSERT_TRUE(stream) << error;
    const int out = std::min(c.channels, 2);
    EXPECT_EQ(stream->Channels(), out);
    EXPECT_EQ(stream->InputChannels(), c.channels);
    EXPECT_EQ(stream->Frames(), 100);
    ASSERT_TRUE(stream->Seek(60));
    std::vector<int16_t> pcm(static_cast<size_t>(50 * out));
    ASSERT_EQ(stream->Read(pcm.data(), 50), 40);  // 60..99
    for (int ch = 0; ch < out; ++ch) {
      EXPECT_EQ(pcm[static_cast<size_t>(ch)], AudioStream::ToPcm(c.heard[ch] * 0.6f)) << c.channels << " " << ch;
      EXPECT_EQ(pcm[static_cast<size_t>(39 * out + ch)], AudioStream::ToPcm(c.heard[ch] * 0.99f))
          << c.channels << " " << ch;
    }
    EXPECT_EQ(stream->Read(pcm.data(), 10), 0);
  }
  std::filesystem::remove(file);
}

TEST(AudioStreamTest, PcmRoundsHalfAwayFromZeroAndClamps) {
  for (const float v : {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1.5f / 32767, -1.5f / 32767, 2.0f, -3.0f, 0.12345f})
    EXPECT_EQ(AudioStream::ToPcm(v), static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))) << v;
}

class AudioStreamingClipTest : public OfflineAudioTest {};

TEST_F(AudioStreamingClipTest, LongFilesStreamAndShortOnesAndMadeClipsDoNot) {
  const auto dir = std::filesystem::temp_directory_path() / ("linegame_stream_kind_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const double longer = AudioClip::kStreamAbove + 0.5;
  ASSERT_TRUE(WriteSineFile(dir / "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, longer, 1, 8000));
  ASSERT_TRUE(WriteSineFile(dir / "short.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1.0, 1, 8000));
  auto longClip = AudioClip::FromFile(dir / "long.wav");
  auto shortClip = AudioClip::FromFile(dir / "short.wav");
  EXPECT_TRUE(longClip->Streams());
  EXPECT_EQ(longClip->LoadType(), AudioClipLoadType::Streaming);
  EXPECT_FALSE(shortClip->Streams());
  EXPECT_FALSE(SineClip(longer)->Streams());
  // Loading a streamed clip decodes nothing, so it is ready at once, with the header's length.
  EXPECT_EQ(longClip->LoadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(longClip->Samples(), static_cast<int>(std::lround(longer * 8000)));

  // A one-shot still plays it whole; unloading stops the sources that stream it.
  AudioSource* source = MakeSource(longClip);
  source->Play();
  source->PlayOneShot(longClip);
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 0.25, 2.0 / 8000);
  EXPECT_GT(Audio::OfflinePeak(), 0.5f);
  EXPECT_TRUE(longClip->UnloadAudioData());
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  RunFor(0.1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->TimePrecise(), 0.1, 2.0 / 8000);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace engine::testing
