#include <fstream>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"

namespace engine::testing {
namespace {

class AudioClipTest : public OfflineAudioTest {
 protected:
  void SetUp() override {
    OfflineAudioTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("linegame_audio_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "Music");
  }
  void TearDown() override {
    OfflineAudioTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The state once the decode is over (outside headless runs it runs on a worker).
  static AudioDataLoadState Settle(AudioClip& clip) { return clip.WaitForLoad(); }

  std::filesystem::path dir_;
};

struct FormatCase {
  const char* extension;
  int format;
  int channels;
  int rate;
};

class AudioClipFormatTest : public AudioClipTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(AudioClipFormatTest, DecodesWithTheRightLength) {
  const FormatCase& c = GetParam();
  const auto file = dir_ / (std::string("tone") + c.extension);
  ASSERT_TRUE(WriteSineFile(file, c.format, 1.5, c.channels, c.rate)) << file;

  auto clip = AudioClip::FromFile(file);
  EXPECT_EQ(clip->Name(), "tone");
  EXPECT_EQ(clip->Channels(), c.channels);
  EXPECT_EQ(clip->Frequency(), c.rate);
  EXPECT_TRUE(clip->PreloadAudioData());
  ASSERT_EQ(Settle(*clip), AudioDataLoadState::Loaded);
  EXPECT_EQ(clip->Samples(), static_cast<int>(1.5 * c.rate));
  EXPECT_NEAR(clip->Length(), 1.5, 1e-6);

  AudioSource* source = MakeSource(clip);
  source->Play();
  RunFor(0.5);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 2.0 / c.rate);
  EXPECT_GT(Audio::OfflinePeak(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipFormatTest,
                         ::testing::Values(FormatCase{".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100},
                                           FormatCase{".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 48000},
                                           FormatCase{".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050}),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

// Where nothing listens to the offline mix, a file is not decoded: its voice plays silence of the
// clip's length, so positions and the end come as with the samples.
TEST_F(AudioClipTest, WithoutOfflineSamplesAClipPlaysSilenceOfItsLength) {
  AudioSettings settings;
  settings.backend = AudioBackendKind::Offline;
  settings.offlineSamples = false;
  Audio::Install(settings);
  const auto file = dir_ / "tone.ogg";
  ASSERT_TRUE(WriteSineFile(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1.5, 2, 44100)) << file;
  auto clip = AudioClip::FromFile(file);
  ASSERT_EQ(Settle(*clip), AudioDataLoadState::Loaded);
  EXPECT_EQ(clip->Samples(), static_cast<int>(1.5 * 44100));
  AudioSource* source = MakeSource(clip);
  source->Play();
  RunFor(0.5);
  EXPECT_NEAR(source->TimePrecise(), 0.5, 2.0 / 44100);
  EXPECT_EQ(Audio::OfflinePeak(), 0.0f);
  EXPECT_TRUE(source->IsPlaying());
  RunFor(1.1);
  EXPECT_FALSE(source->IsPlaying());
  // Unloaded and loaded again, it is still the same length of silence.
  source->Stop();
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_TRUE(clip->LoadAudioData());
  EXPECT_EQ(Settle(*clip), AudioDataLoadState::Loaded);
  source->Play();
  RunFor(0.25);
  EXPECT_NEAR(source->TimePrecise(), 0.25, 2.0 / 44100);
}

TEST_F(AudioClipTest, LoadingAndUnloadingReportTheirOutcome) {
  const auto file = dir_ / "tone.flac";
  ASSERT_TRUE(WriteSineFile(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1.0, 1, kRate));
  auto clip = AudioClip::FromFile(file, false);
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
  EXPECT_EQ(static_cast<int>(clip->LoadState()), 0);
  EXPECT_NEAR(clip->Length(), 1.0, 1e-6);  // the header is read without the samples
  EXPECT_FALSE(clip->UnloadAudioData());

  EXPECT_TRUE(clip->LoadAudioData());
  EXPECT_TRUE(clip->LoadAudioData());  // while loading or loaded: still true
  EXPECT_EQ(Settle(*clip), AudioDataLoadState::Loaded);
  EXPECT_EQ(static_cast<int>(clip->LoadState()), 2);
  EXPECT_TRUE(clip->UnloadAudioData());
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);

  // Playing an unloaded clip loads it first.
  AudioSource* source = MakeSource(clip);
  source->Play();
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
  RunFor(0.2);
  EXPECT_NEAR(source->TimePrecise(), 0.2, 1.0 / kRate);
}

TEST_F(AudioClipTest, UnreadableFileFailsWithALoggedError) {
  const auto file = dir_ / "broken.ogg";
  std::ofstream(file) << "this is not an ogg stream";
  LogCapture cap;
  auto clip = AudioClip::FromFile(file);
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Failed);
  EXPECT_EQ(static_cast<int>(clip->LoadState()), 3);
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
  EXPECT_TRUE(cap.ContainsSubstring("[Audio] Could not read audio file " + file.string()));

  // Trying again fails again, off the main thread, and says so.
  cap.Clear();
  EXPECT_TRUE(clip->LoadAudioData());
  EXPECT_EQ(Settle(*clip), AudioDataLoadState::Failed);
  EXPECT_TRUE(cap.ContainsSubstring("[Audio] Could not decode audio file " + file.string()));

  AudioSource* source = MakeSource(clip);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(ToString(AudioDataLoadState::Failed), "Failed");
  EXPECT_EQ(ToString(AudioDataLoadState::Unloaded), "Unloaded");
}

// Headless runs must not depend on the machine's speed: the decode is over when the load returns,
// and its samples are on the device by the first frame.
TEST_F(AudioClipTest, HeadlessDecodeIsDoneWhenTheLoadReturns) {
  const auto file = dir_ / "tone.ogg";
  ASSERT_TRUE(WriteSineFile(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5, 1, kRate));
  const bool headless = Application::IsHeadless();
  Application::SetHeadless(true);
  auto clip = AudioClip::FromFile(file);
  Application::SetHeadless(headless);
  FrameLoop::RunFrame(1.0 / 60);
  EXPECT_NE(clip->DeviceBuffer(), 0u);
  EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
  EXPECT_EQ(clip->Samples(), kRate / 2);
}

TEST_F(AudioClipTest, LoadsThroughResourcesByTypeAndExtension) {
  const auto previousRoot = Resources::Root();
  Resources::SetRoot(dir_);
  Resources::ClearCache();
  ASSERT_TRUE(WriteSineFile(dir_ / "Music" / "Level1.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2.0, 2, kRate));
  std::ofstream(dir_ / "Music" / "Broken.wav") << "RIFF....";

  auto clip = Resources::Load<AudioClip>("Music/Level1");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "Level1");
  EXPECT_NEAR(clip->Length(), 2.0, 1e-6);

  // Headless, a background load is done at the next frame.
  const bool headless = Application::IsHeadless();
  Application::SetHeadless(true);
  auto request = Resources::LoadAsync<AudioClip>("Music/Level1");
  FrameLoop::RunFrame(1.0 / 60);
  Application::SetHeadless(headless);
  ASSERT_TRUE(request->IsDone());
  EXPECT_NE(request->Get<AudioClip>(), nullptr);
  EXPECT_NE(Resources::LoadByTypeName("Music/Level1", "AudioClip"), nullptr);

  LogCapture cap;
  auto broken = Resources::Load<AudioClip>("Music/Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->LoadState(), AudioDataLoadState::Failed);
  EXPECT_GE(cap.Count(LogLevel::Error), 1);

  Resources::ClearCache();
  Resources::SetRoot(previousRoot);
}

struct DamageCase {
  const char* name;
  void (*damage)(std::string& ogg);
};

class DamagedOggTest : public AudioClipTest, public ::testing::WithParamInterface<DamageCase> {};

// A damaged file either decodes what is really in it or fails with a message; the process goes on
// and a source given the clip plays silence.
TEST_P(DamagedOggTest, DecodesWhatIsThereOrFailsWithAMessage) {
  const auto file = dir_ / "tone.ogg";
  ASSERT_TRUE(WriteSineFile(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2.0, 2, kRate));
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  GetParam().damage(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  LogCapture cap;
  auto clip = AudioClip::FromFile(file);
  const AudioDataLoadState state = Settle(*clip);
  if (state == AudioDataLoadState::Failed) {
    EXPECT_TRUE(cap.ContainsSubstring("[Audio] Could not")) << "no message for a failed decode";
  } else {
    ASSERT_EQ(state, AudioDataLoadState::Loaded);
    EXPECT_LE(clip->Samples(), 2 * kRate + 4096);  // what is in the file, whatever the header says
  }
  AudioSource* source = MakeSource(clip);
  source->Play();
  RunFor(0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedOggTest,
    // A cut stream has no last page: the reader reports the largest length it can hold.
    ::testing::Values(DamageCase{"TruncatedHalfway", [](std::string& b) { b.resize(b.size() / 2); }},
                      DamageCase{"TruncatedNearTheEnd", [](std::string& b) { b.resize(b.size() - 10); }},
                      DamageCase{"LastPageDamaged", [](std::string& b) { b[b.size() - 20] ^= 0x7f; }},
                      DamageCase{"TruncatedInTheHeaders", [](std::string& b) { b.resize(120); }},
                      DamageCase{"BitsFlippedThroughout",
                                 [](std::string& b) {
                                   for (size_t i = 60; i < b.size(); i += 97) b[i] = static_cast<char>(b[i] ^ 0x10);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioClipTest, MadeClipsCheckTheirArguments) {
  LogCapture cap;
  auto clip = AudioClip::Create("bad", 100, 5, kRate);
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_FALSE(clip->SetData({0.1f}, 100));  // offset past the end
  auto good = AudioClip::Create("good", 10, 1, kRate);
  EXPECT_EQ(good->LoadState(), AudioDataLoadState::Loaded);
  EXPECT_TRUE(good->SetData(std::vector<float>(50, 0.5f), 5));  // extra samples are dropped
}

}  // namespace
}  // namespace engine::testing
