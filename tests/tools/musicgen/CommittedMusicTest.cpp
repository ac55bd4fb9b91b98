// The level music in assets/ is what the committed scores render to, byte for byte, and it keeps
// the promises levels are built on.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../support/FileBytes.h"
#include "../../support/TempDir.h"
#include "tools/musicgen/BeatMap.h"
#include "tools/musicgen/OggWriter.h"
#include "tools/musicgen/Renderer.h"
#include "tools/musicgen/ScoreReader.h"

namespace musicgen {
namespace {

namespace fs = std::filesystem;

// LINEGAME_ASSETS, when set, replaces the source tree's assets folder for every path used below.
fs::path Assets() {
  const char* env = std::getenv("LINEGAME_ASSETS");
  return env ? fs::path(env) : fs::path(LINEGAME_SOURCE_DIR) / "assets";
}

// The parameter is the level's base name, shared by its score, beat map and ogg file.
class CommittedMusic : public ::testing::TestWithParam<const char*> {};

TEST_P(CommittedMusic, IsReproducedAndPlayable) {
  const std::string scene = GetParam();
  const fs::path ogg = Assets() / "Music" / (scene + ".ogg");
  const fs::path beats = Assets() / "Music" / (scene + ".beats.json");
  // The score is the source of both other files; nothing below makes sense unless it reads.
  const std::optional<Score> score = ScoreReader::ReadFile((Assets() / "Scores" / (scene + ".score.json")).string());
  ASSERT_TRUE(score);

  const std::string beatText = BeatMap::Text(*score);
  EXPECT_EQ(beatText, test_support::FileBytes(beats)) << beats << " is stale: render it again with musicgen";
  const Rendering music = Renderer::Render(*score);
  const test_support::TempDir scratch("musicgen-committed");
  const fs::path fresh = scratch.Path() / (scene + ".ogg");
  // The fresh file goes to a scratch folder, so the committed one is never overwritten by the test
  // that judges it.
  ASSERT_TRUE(OggWriter::Write(fresh.string(), music.pcm, kSampleRate));
  const std::string freshBytes = test_support::FileBytes(fresh);
  fs::remove(fresh);
  // Compared with == inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
  EXPECT_TRUE(freshBytes == test_support::FileBytes(ogg)) << ogg << " is stale: render it again with musicgen";

  // What the game will decode: unclipped, as long as the beat map says, with real content low
  // (kick, bass), in the middle (lead, pads) and high (hats).
  SF_INFO info{};
  SNDFILE* f = sf_open(ogg.string().c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  std::vector<float> pcm(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  ASSERT_EQ(sf_readf_float(f, pcm.data(), info.frames), info.frames);
  sf_close(f);
  const nlohmann::json map = nlohmann::json::parse(beatText);
  // The beat map's `length` must match the decoded duration, tail included, to within 0.1 ms.
  EXPECT_NEAR(static_cast<double>(info.frames) / info.samplerate, map["length"].get<double>(), 1e-4);
  EXPECT_GE(map["musicLength"].get<double>(), 60.0);

  float peak = 0;
  double low = 0, mid = 0, high = 0, all = 0;
  double lp = 0, m1 = 0, m2 = 0, hp = 0;
  // Coefficient of a one-pole low-pass with its corner at `hz`: the share of the remaining
  // distance to the input that the filter covers in each sample.
  const auto pole = [](double hz) { return 1.0 - std::exp(-2.0 * 3.14159265358979 * hz / kSampleRate); };
  const double a1 = pole(150), a2 = pole(300), a3 = pole(3000), a4 = pole(6000);
  // Steps over left and right pairs, so the samples must be interleaved stereo. The peak looks at
  // both channels, the bands at their average.
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    peak = std::max({peak, std::fabs(pcm[i]), std::fabs(pcm[i + 1])});
    const double v = 0.5 * (pcm[i] + pcm[i + 1]);
    // The low band is what passes 150 Hz, the middle is the 3000 Hz low-pass minus the 300 Hz one,
    // and the high band is the input minus its 6000 Hz low-pass.
    lp += a1 * (v - lp), m1 += a2 * (v - m1), m2 += a3 * (v - m2), hp += a4 * (v - hp);
    low += lp * lp, mid += (m2 - m1) * (m2 - m1), high += (v - hp) * (v - hp), all += v * v;
  }
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.7f);
  const double n = static_cast<double>(info.frames);
  EXPECT_GT(std::sqrt(all / n), 0.1);  // about -20 dBFS or louder
  // Both sums run over the same frames, so their ratio needs no division by n. The slopes are
  // gentle and the bands overlap, so the shares need not add up to 1.
  EXPECT_GT(low / all, 0.1);
  EXPECT_GT(mid / all, 0.05);
  EXPECT_GT(high / all, 0.002);

  const auto& turns = map["turns"];
  ASSERT_GT(turns.size(), 20u);
  const double halfBeat = map["beatLength"].get<double>() / 2;
  for (size_t i = 0; i < turns.size(); ++i) {
    const double t = turns[i]["time"].get<double>();
    // The nudge is for times rounded just below a grid line: with a half beat of 0.25, 0.49999995
    // would leave almost 0.25, but nudged it leaves 0.00000005. A time exactly on the grid leaves
    // 0.0000001, well inside the tolerance.
    EXPECT_NEAR(std::fmod(t + 1e-7, halfBeat), 0.0, 1e-5) << "turn " << i << " is off the half-beat grid";
    if (i > 0) {
      // The gap is the reader's own minimum, with slack for rounding of the written times.
      EXPECT_GE(t - turns[i - 1]["time"].get<double>(), ScoreReader::kMinTurnGap - 1e-6) << i;
    }
  }
}

// A new level's music is only checked once its name is added here and to the list in the test
// below.
INSTANTIATE_TEST_SUITE_P(Levels, CommittedMusic, ::testing::Values("Level1", "Level2", "Level3"));

TEST(CommittedMusic, OnePieceRunsOverTwoMinutes) {
  double longest = 0;
  for (const char* scene : {"Level1", "Level2", "Level3"}) {
    const nlohmann::json map =
        nlohmann::json::parse(test_support::FileBytes(Assets() / "Music" / (std::string(scene) + ".beats.json")));
    // Only the longest piece has to pass two minutes; each one's own minimum is the 60 s checked
    // above.
    longest = std::max(longest, map["musicLength"].get<double>());
  }
  EXPECT_GT(longest, 120.0);
}

}  // namespace
}  // namespace musicgen
