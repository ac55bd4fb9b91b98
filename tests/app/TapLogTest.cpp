// A tap record comes from a file anybody can edit: a bad one is refused with its place, never thrown.
#include <gtest/gtest.h>

#include <string>

#include "app/TapLog.h"
#include "engine/core/Log.h"

namespace {

// Malformed tap records are run through app::TapLog::Parse, which must return an empty optional
// and log exactly one line that starts with the expected text. A second test parses a sound record
// and checks its values, with the defaults of the fields it omits. LogCapture collects the
// messages, so each bad case needs a fresh one.
struct BadRecord {
  const char* name;
  std::string text;
  std::string error;  // the start of the logged message
};

TEST(TapLog, RefusesBadRecordsWithoutThrowing) {
  // The reported columns can be worked out: the opening {"taps": [ takes 10 characters and two
  // levels, so the 255th bracket after it, at column 265, opens level 257, the first beyond 256.
  const BadRecord cases[] = {
      {"not JSON", "{\"taps\": [", "taps.json: invalid JSON at line 1, column 11: syntax error"},
      {"number overflow", "{\"taps\": [{\"time\": 1e400}]}",
       "taps.json: invalid JSON at line 1, column 20: number overflow parsing '1e400'"},
      {"nested too deep", "{\"taps\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}",
       "taps.json: invalid JSON at line 1, column 265: lists and objects nested deeper than 256"},
      {"no taps list", "{\"scene\": \"Level1\"}", "taps.json: missing field \"taps\""},
      {"tap without time", "{\"taps\": [{\"frame\": 3}]}", "taps.json: field \"taps[0]\": missing field \"time\""},
      {"frame of the wrong type", "{\"taps\": [{\"time\": 1, \"frame\": \"3\"}]}",
       "taps.json: field \"taps[0].frame\": expected an integer, got a string"},
      {"fractional frame", "{\"taps\": [{\"time\": 1, \"frame\": 2.5}]}",
       "taps.json: field \"taps[0].frame\": expected an integer, got a number"},
      {"music time of the wrong type", "{\"taps\": [{\"time\": 1, \"musicTime\": [1]}]}",
       "taps.json: field \"taps[0].musicTime\": expected a number, got a list"},
      {"scene of the wrong type", "{\"scene\": 2, \"taps\": []}",
       "taps.json: field \"scene\": expected a string, got an integer"},
      {"unknown key", "{\"taps\": [], \"speed\": 2}", "taps.json: unknown field \"speed\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture capture;
    EXPECT_FALSE(app::TapLog::Parse(c.text, "taps.json").has_value());
    ASSERT_EQ(capture.Lines().size(), 1u);
    // rfind with position 0 matches only at the start, so a message may run on past the listed
    // text.
    EXPECT_EQ(capture.Lines().back().text.rfind(c.error, 0), 0u) << capture.Lines().back().text;
  }
}

TEST(TapLog, ReadsWhatItWrites) {
  auto log = app::TapLog::Parse(
      R"({"scene": "Level2", "taps": [{"frame": 12, "time": 0.2, "musicTime": 0.19}, {"time": 1.5}]})", "taps.json");
  ASSERT_TRUE(log.has_value());
  EXPECT_EQ(log->scene, "Level2");
  ASSERT_EQ(log->taps.size(), 2u);
  EXPECT_EQ(log->taps[0].frame, 12);
  EXPECT_DOUBLE_EQ(log->taps[0].musicTime, 0.19);
  // The second tap gives only its time; frame falls back to 0 and musicTime to -1, which can't be
  // mistaken for the music's start.
  EXPECT_EQ(log->taps[1].frame, 0);
  EXPECT_DOUBLE_EQ(log->taps[1].musicTime, -1);
}

}  // namespace
