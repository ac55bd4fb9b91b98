// The audio source tween shortcuts.
#include "AudioTestUtil.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {
namespace {

class AudioTweensTest : public OfflineAudioTest {
 protected:
  // Tweens are global state, so any left by an earlier test are cleared before this one installs
  // them.
  void SetUp() override {
    OfflineAudioTest::SetUp();
    Tweens::Clear();
    Tweens::Install();
  }
  void TearDown() override {
    Tweens::Clear();
    OfflineAudioTest::TearDown();
  }
  static void Frames(int n) {
    // 0.125 is exact in binary, so eight frames make exactly one second, the length of the tweens
    // here.
    for (int i = 0; i < n; ++i) FrameLoop::RunFrame(0.125);
  }
};

TEST_F(AudioTweensTest, VolumeFadesAndStopsWhenItsSourceIsKilled) {
  AudioSource* s = MakeSource(SineClip(2));
  s->Play();
  // Linear easing makes the halfway value predictable: four frames are 0.5 s, so the volume has
  // gone from 1 to 0.5.
  AudioTweens::Volume(s, 0, 1).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(s->Volume(), 0.5f, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening(s));
  EXPECT_EQ(Tweens::Kill(s), 1);
  Frames(4);
  EXPECT_NEAR(s->Volume(), 0.5f, 1e-4f);
}

TEST_F(AudioTweensTest, VolumeStaysInRangeAndPitchFollows) {
  AudioSource* s = MakeSource(SineClip(2));
  s->SetVolume(0.5f);
  // The target of 3 lies outside the volume range, so the fade must end at 1.
  AudioTweens::Volume(s, 3, 1).SetEase(Ease::Linear);
  AudioTweens::Pitch(s, 2, 1).SetEase(Ease::Linear);
  Frames(8);
  EXPECT_FLOAT_EQ(s->Volume(), 1);
  EXPECT_FLOAT_EQ(s->Pitch(), 2);
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(AudioTweensTest, FadesOfDestroyedSourcesEndQuietly) {
  AudioSource* s = MakeSource(SineClip(2));
  AudioTweens::Volume(s, 0, 1);
  Frames(2);
  Destroy(s->GetGameObject());
  // Six frames make only 0.75 s of the 1 s fade, so it can be gone only because its source was
  // destroyed.
  Frames(4);
  EXPECT_EQ(Tweens::TotalActive(), 0);
  LogCapture cap;
  EXPECT_FALSE(AudioTweens::Volume(nullptr, 0, 1));
  EXPECT_TRUE(cap.Contains("[Tweens] Can't tween a missing audio source"));
}

}  // namespace
}  // namespace engine::testing
