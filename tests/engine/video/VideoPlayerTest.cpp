// The video player against small lossless videos written by the test: pictures follow game time,
// the end stops or loops, enabling plays and disabling rewinds, and bad files are only logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestVideo.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/video/VideoPlayer.h"

namespace {

using engine::VideoPlayer;

constexpr double kFrame = 1.0 / 60;

// The folder and the ten-frame clip are shared by the suite, while the world, renderer and asset
// root are set up afresh for each test. Tests may therefore add files to the folder but must leave
// ten.mkv as it is.
class VideoPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Application::SetHeadless(true);
    engine::Log::SetConsoleEnabled(false);
    char pattern[] = "/tmp/video-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // 10 frames at 10 per second: frame i is on show from i / 10 s.
    ASSERT_TRUE(video_test::WriteTestVideo((dir_ / "ten.mkv").string(), 10, 10));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void SetUp() override {
    // Players read their files under the asset root only.
    oldRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(dir_);
    engine::Renderer::Install(engine::RenderBackend::CreateNull());
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene("Video");
  }
  // The world goes first, so that players and their textures are dropped while a renderer is still
  // installed.
  void TearDown() override {
    engine::FrameLoop::ResetWorld();
    engine::Renderer::Uninstall();
    engine::Resources::SetRoot(oldRoot_);
  }

  // A player made inactive, so the test sets it up before it plays.
  VideoPlayer* MakePlayer(const std::string& file, bool loop = false) {
    engine::GameObject* g = engine::GameObject::Create("Video");
    g->SetActive(false);
    auto* p = g->AddComponent<VideoPlayer>();
    p->url = file;
    p->isLooping = loop;
    return p;
  }
  static void RunFor(double seconds) {
    // Rounds because the quotient can land just under a whole number: 0.2 s must give 12 frames,
    // where truncation could give 11.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) engine::FrameLoop::RunFrame(kFrame);
  }
  // The whole picture has one grey, so a single pixel's red channel stands for it. The player must
  // have a texture already.
  static float Grey(const VideoPlayer& p) { return p.Texture()->GetPixel32(3, 3).r; }

  static inline std::filesystem::path dir_;
  std::filesystem::path oldRoot_;
};

TEST_F(VideoPlayerTest, ThePictureFollowsGameTime) {
  VideoPlayer* p = MakePlayer("ten.mkv");
  p->GetGameObject()->SetActive(true);
  ASSERT_TRUE(p->IsPlaying());
  ASSERT_TRUE(p->Texture());
  EXPECT_EQ(p->Width(), 32);
  EXPECT_EQ(p->Height(), 24);
  // The margin leaves room for one picture's 0.1 s, in case the length stops at the start of the
  // last picture.
  EXPECT_NEAR(p->Length(), 1.0, 0.11);
  EXPECT_EQ(p->Frame(), 0);
  // Neighbouring pictures differ by 20 * 255 / 219, about 23 levels, so a tolerance of 3 absorbs
  // colour conversion rounding without letting the wrong picture pass.
  EXPECT_NEAR(Grey(*p), video_test::GreyOfFrame(0), 3);

  struct Case {
    double until;  // game seconds since the start
    int frame;
  };
  double at = 0;
  // The times sit in the middle of a picture's 0.1 s, where a small error in summed frame times
  // cannot tip the result: 0.25 lies halfway through picture 2.
  for (Case c : {Case{0.05, 0}, Case{0.25, 2}, Case{0.55, 5}, Case{0.95, 9}}) {
    SCOPED_TRACE(testing::Message() << "at " << c.until << " s");
    // The cases continue one playback, so only the difference is run: from 0.05 to 0.25 that is 12
    // frames.
    RunFor(c.until - at);
    at = c.until;
    EXPECT_EQ(p->Frame(), c.frame);
    EXPECT_NEAR(Grey(*p), video_test::GreyOfFrame(c.frame), 3);
    EXPECT_TRUE(p->IsPlaying());
  }
}

TEST_F(VideoPlayerTest, TheEndStopsOnTheLastPictureOrLoops) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    VideoPlayer* p = MakePlayer("ten.mkv", loop);
    int ends = 0;
    p->loopPointReached.Add([&] { ++ends; });
    p->GetGameObject()->SetActive(true);
    // Goes 0.25 s past the clip's one second. The looping player is then in picture 2 of its
    // second pass, and the other has had time to stop.
    RunFor(1.25);
    if (loop) {
      EXPECT_TRUE(p->IsPlaying());
      // Passing the loop point does not raise the event for a looping player; it is expected only
      // where playback stops.
      EXPECT_EQ(ends, 0);
      // The number keeps counting across passes: 10 pictures of the first pass plus 2.
      EXPECT_EQ(p->Frame(), 12);  // the third picture of the second pass
      EXPECT_NEAR(Grey(*p), video_test::GreyOfFrame(2), 3);
    } else {
      EXPECT_FALSE(p->IsPlaying());
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(p->Frame(), 9);
      EXPECT_NEAR(Grey(*p), video_test::GreyOfFrame(9), 3);
    }
    // The callback holds a reference to ends, so the player has to go before this turn of the loop
    // finishes.
    engine::FrameLoop::ResetWorld();
    engine::SceneManager::CreateScene("Video");
  }
}

TEST_F(VideoPlayerTest, ALongFrameSkipsPicturesAndDisablingRewinds) {
  VideoPlayer* p = MakePlayer("ten.mkv");
  p->GetGameObject()->SetActive(true);
  // One step of 0.3 s reaches the start of picture 3, so pictures 1 and 2 must be passed over
  // within a single update.
  engine::FrameLoop::RunFrame(0.3);
  EXPECT_EQ(p->Frame(), 3);
  EXPECT_NEAR(Grey(*p), video_test::GreyOfFrame(3), 3);

  p->SetEnabled(false);
  EXPECT_FALSE(p->IsPlaying());
  // Half a second while disabled must count for nothing, or the player would come back at a later
  // picture.
  RunFor(0.5);
  p->SetEnabled(true);  // plays again from the first picture
  EXPECT_TRUE(p->IsPlaying());
  // Checked before another frame runs: enabling itself has to bring the first picture back into
  // the texture.
  EXPECT_EQ(p->Frame(), 0);
  EXPECT_NEAR(Grey(*p), video_test::GreyOfFrame(0), 3);
}

TEST_F(VideoPlayerTest, WithoutPlayOnAwakeItWaitsForPlay) {
  VideoPlayer* p = MakePlayer("ten.mkv");
  p->playOnAwake = false;
  p->GetGameObject()->SetActive(true);
  RunFor(0.3);
  EXPECT_FALSE(p->IsPlaying());
  // The value -1 means no picture has been shown yet, as distinct from 0 for the first one.
  EXPECT_EQ(p->Frame(), -1);
  p->Play();
  RunFor(0.2);
  // Time counts from Play(): the 0.3 s spent waiting would otherwise put the player at picture 5.
  EXPECT_EQ(p->Frame(), 2);
  p->Pause();
  RunFor(0.3);
  EXPECT_EQ(p->Frame(), 2);
}

TEST_F(VideoPlayerTest, TheTextureGoesIntoTheTargetRenderersMaterial) {
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  auto* renderer = screen->AddComponent<engine::MeshRenderer>();
  VideoPlayer* p = MakePlayer("ten.mkv");
  // Set before activation, because the material is checked right after it with no frame run
  // between.
  p->targetRenderer = renderer;
  p->GetGameObject()->SetActive(true);
  EXPECT_EQ(renderer->GetMaterial()->MainTexture(), p->Texture());
}

TEST_F(VideoPlayerTest, AFileThatCannotBePlayedIsLoggedOnce) {
  {
    // The inner block closes the stream, so the text is on disk before a player opens the file.
    std::ofstream bad(dir_ / "bad.mkv");
    bad << "not a video";
  }
  // An absolute path beside the asset root; the last entry in the list below reaches the same
  // place through "..".
  const std::string outside = (dir_.parent_path() / "elsewhere.mkv").string();
  for (const std::string& file :
       {std::string("missing.mkv"), std::string("bad.mkv"), outside, std::string("../elsewhere.mkv")}) {
    SCOPED_TRACE(file);
    engine::LogCapture cap;
    // Players of earlier cases stay in the world and run along, so they too must log nothing more
    // for the count to hold.
    VideoPlayer* p = MakePlayer(file);
    p->GetGameObject()->SetActive(true);
    RunFor(0.2);
    // An explicit second attempt must fail without adding another line.
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FALSE(p->Texture());
    // A path outside the assets is refused by the resources too.
    const bool outsideRoot = file.find("elsewhere") != std::string::npos;
    // For the two outside paths one error comes from the resources and one from the player.
    EXPECT_EQ(cap.Count(engine::LogLevel::Error), outsideRoot ? 2 : 1);
    EXPECT_TRUE(cap.ContainsSubstring("[VideoPlayer] cannot play \"" + file + "\": "));
  }
}

}  // namespace
