// A tap record comes from a file anybody can edit: a bad one is refused with its place, never thrown.
#include <gtest/gtest.h>

#include <string>

#include "app/TapLog.h"

namespace {

struct BadRecord {
  const char* name;
  std::string text;
};

TEST(TapLog, RefusesBadRecordsWithoutThrowing) {
  const BadRecord cases[] = {
      {"not JSON", "{\"taps\": ["},
      {"number overflow", "{\"taps\": [{\"time\": 1e400}]}"},
      {"nested too deep", "{\"taps\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}"},
      {"no taps list", "{\"scene\": \"Level1\"}"},
      {"tap without time", "{\"taps\": [{\"frame\": 3}]}"},
      {"frame of the wrong type", "{\"taps\": [{\"time\": 1, \"frame\": \"3\"}]}"},
      {"fractional frame", "{\"taps\": [{\"time\": 1, \"frame\": 2.5}]}"},
      {"music time of the wrong type", "{\"taps\": [{\"time\": 1, \"musicTime\": [1]}]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(app::TapLog::Parse(c.text, "taps.json").has_value());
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
  EXPECT_EQ(log->taps[1].frame, 0);
  EXPECT_DOUBLE_EQ(log->taps[1].musicTime, -1);
}

}  // namespace
