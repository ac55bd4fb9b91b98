// The decoder module is found among its candidates, and a module that cannot be loaded is logged
// once and makes no decoder (the player then shows nothing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestVideo.h"
#include "engine/core/Log.h"
#include "engine/video/VideoDecoderModule.h"

namespace {

using engine::VideoDecoderModule;

// The tests share one temporary folder, made before the first and removed after the last. Its
// text.so exists but holds plain text, so loading it fails differently from a path that is
// missing.
class VideoDecoderModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log::SetConsoleEnabled(false);
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/video-module-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "text.so") << "not a shared library";
  }
  static void TearDownTestSuite() {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static inline std::filesystem::path dir_;
};

TEST_F(VideoDecoderModuleTest, AModuleThatCannotBeLoadedIsLoggedOnceAndMakesNoDecoder) {
  struct Case {
    const char* name;
    std::vector<std::filesystem::path> candidates;
    std::string expected;  // the start of the logged line
  };
  // For text.so the logged reason is expected to begin with the path again, as the system loader's
  // own message does; the wording after it is left unchecked.
  const std::string missing = (dir_ / "missing.so").string(), text = (dir_ / "text.so").string();
  const Case cases[] = {
      {"no candidate",
       {},
       "[VideoPlayer] cannot load the video decoder (tried nothing): not found; videos show nothing"},
      {"missing file", {missing}, "[VideoPlayer] cannot load the video decoder (tried \"" + missing + "\"): not found"},
      {"not a library", {text}, "[VideoPlayer] cannot load the video decoder (tried \"" + text + "\"): " + text},
      {"both", {missing, text}, "[VideoPlayer] cannot load the video decoder (tried \"" + missing + "\", \"" + text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case and before the module, so the count covers construction and both
    // calls but nothing from earlier cases.
    engine::LogCapture cap;
    VideoDecoderModule module(c.candidates);
    EXPECT_FALSE(module.CreateDecoder());
    // The second call must fail again without a second error line.
    EXPECT_FALSE(module.CreateDecoder());
    EXPECT_FALSE(module.Loaded());
    ASSERT_EQ(cap.Count(engine::LogLevel::Error), 1);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(cap.Lines()[0].text.rfind(c.expected, 0), 0u) << cap.Lines()[0].text;
  }
}

TEST_F(VideoDecoderModuleTest, TheFirstCandidateThatLoadsMakesTheDecoders) {
  // The build's own module is the last default candidate.
  const std::filesystem::path built = VideoDecoderModule::DefaultCandidates().back();
  ASSERT_TRUE(video_test::WriteTestVideo((dir_ / "clip.mkv").string(), 3, 10, 8, 6));
  engine::LogCapture cap;
  // The two candidates that fail come first, so a decoder proves the search went on past them, and
  // the zero error count proves that such failures stay quiet when a later one loads.
  VideoDecoderModule module({dir_ / "missing.so", dir_ / "text.so", built});
  auto decoder = module.CreateDecoder();
  ASSERT_TRUE(decoder);
  EXPECT_TRUE(module.Loaded());
  EXPECT_EQ(cap.Count(engine::LogLevel::Error), 0);
  std::string error;
  ASSERT_TRUE(decoder->Open((dir_ / "clip.mkv").string(), error)) << error;
  EXPECT_EQ(decoder->Width(), 8);
  EXPECT_EQ(decoder->Height(), 6);
  std::vector<std::uint8_t> rgba;
  // Starts at a value no first frame has, so the check for 0 shows that NextFrame wrote it.
  double time = -1;
  ASSERT_TRUE(decoder->NextFrame(rgba, time));
  // Four bytes for a pixel with no row padding: 8 * 6 * 4 = 192.
  EXPECT_EQ(rgba.size(), 8u * 6u * 4u);
  EXPECT_DOUBLE_EQ(time, 0);
}

}  // namespace
