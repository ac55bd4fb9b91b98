/*
 * Checks that the beat map built from a score puts beats, sections and turns at the times its
 * tempo and metre imply. Each test starts from the shared small score, reads it into a Score and
 * hands that to BeatMap. One test rewrites the score for several tempos and bar lengths, another
 * checks each turn by hand, and the last compares the text form with the built map.
 */
#include <gtest/gtest.h>

#include "tests/tools/musicgen/ScoreFixture.h"
#include "tools/musicgen/BeatMap.h"
#include "tools/musicgen/Renderer.h"

namespace musicgen {
namespace {

using nlohmann::json;
using testing::Read;
using testing::SmallScore;

struct TempoCase {
  double tempo;
  int beatsPerBar;
};

class BeatMapTempo : public ::testing::TestWithParam<TempoCase> {};

TEST_P(BeatMapTempo, BeatsFollowTheTempo) {
  // The fixture's patterns are written for four beats to the bar, so each one has to be refitted
  // before another metre can be read.
  json doc = SmallScore();
  const TempoCase c = GetParam();
  doc["tempo"] = c.tempo;
  doc["timeSignature"] = {c.beatsPerBar, 4};
  // Patterns have four steps to a beat: 16 for a bar of four beats, 28 for a bar of seven.
  const int bar = c.beatsPerBar * 4;
  doc["patterns"]["drums"]["beat"] = {{"kick", std::string(static_cast<size_t>(bar), 'x')}};
  doc["patterns"]["bass"]["pulse"] = std::string(static_cast<size_t>(bar), 'x');
  doc["patterns"]["melodies"]["theme"] = "A4:" + std::to_string(bar);
  doc["patterns"]["arps"]["up"] = std::string(static_cast<size_t>(bar), '0');
  // Turns are written in half beats, so 2 * beatsPerBar characters make one bar. The section has
  // two bars and the pattern repeats, which gives a turn at beat 0 and one at beat beatsPerBar.
  doc["sections"][0]["turns"] = "x" + std::string(static_cast<size_t>(2 * c.beatsPerBar - 1), '.');
  // The chorus turns are spelled out for bars of four beats, and without them only the first
  // section's turns are counted below.
  doc["sections"][1].erase("turns");
  const std::optional<Score> s = Read(doc);
  ASSERT_TRUE(s);
  const json map = BeatMap::Build(*s);
  const double beat = 60.0 / c.tempo;
  EXPECT_EQ(map["tempo"], c.tempo);
  EXPECT_NEAR(map["beatLength"].get<double>(), beat, 1e-6);
  // Two sections of two bars each make four bars.
  ASSERT_EQ(map["beats"].size(), static_cast<size_t>(4 * c.beatsPerBar));
  for (size_t i = 0; i < map["beats"].size(); ++i) EXPECT_NEAR(map["beats"][i].get<double>(), i * beat, 1e-6) << i;
  EXPECT_NEAR(map["musicLength"].get<double>(), 4 * c.beatsPerBar * beat, 1e-6);
  // `length` follows the rendered frames and so includes the tail, while `musicLength` above stops
  // at the end of the last bar.
  EXPECT_NEAR(map["length"].get<double>(), static_cast<double>(Renderer::FrameCount(*s)) / kSampleRate, 1e-6);
  ASSERT_EQ(map["sections"].size(), 2u);
  EXPECT_EQ(map["sections"][1]["name"], "chorus");
  EXPECT_EQ(map["sections"][1]["startBeat"], 2 * c.beatsPerBar);
  EXPECT_NEAR(map["sections"][1]["start"].get<double>(), 2 * c.beatsPerBar * beat, 1e-6);
  // One turn on each bar's downbeat of the first section.
  ASSERT_EQ(map["turns"].size(), 2u);
  EXPECT_NEAR(map["turns"][1]["time"].get<double>(), c.beatsPerBar * beat, 1e-6);
}

// The last two leave four beats to the bar, and 133.5 BPM gives a beat of about 0.449438 s, which
// no short decimal holds exactly; hence the tolerances above.
INSTANTIATE_TEST_SUITE_P(Tempos, BeatMapTempo,
                         ::testing::Values(TempoCase{100, 4}, TempoCase{128, 4}, TempoCase{150, 4}, TempoCase{96, 3},
                                           TempoCase{133.5, 7}));

TEST(BeatMap, TurnsSitOnTheHalfBeatsWritten) {
  const std::optional<Score> s = Read(SmallScore());
  ASSERT_TRUE(s);
  const json map = BeatMap::Build(*s);
  // intro "x...x..." over 2 bars; chorus "x.x.x..x|..x.x.x." from beat 8.
  const std::vector<double> beats = {0, 2, 4, 6, 8, 9, 10, 11.5, 13, 14, 15};
  ASSERT_EQ(map["turns"].size(), beats.size());
  for (size_t i = 0; i < beats.size(); ++i) {
    // Half beats are exact in binary, so equality is enough here; the time is the beat times 0.5 s
    // at 120 BPM.
    EXPECT_EQ(map["turns"][i]["beat"].get<double>(), beats[i]);
    EXPECT_NEAR(map["turns"][i]["time"].get<double>(), beats[i] * 0.5, 1e-9);
  }
}

TEST(BeatMap, TextIsStable) {
  const std::optional<Score> s = Read(SmallScore());
  ASSERT_TRUE(s);
  const std::string text = BeatMap::Text(*s);
  EXPECT_EQ(text, BeatMap::Text(*s));
  EXPECT_EQ(text.back(), '\n');
  // Parsing the text must give back the built map exactly, so writing it out may not lose any
  // digits that Build kept.
  EXPECT_EQ(nlohmann::ordered_json::parse(text), BeatMap::Build(*s));
}

}  // namespace
}  // namespace musicgen
