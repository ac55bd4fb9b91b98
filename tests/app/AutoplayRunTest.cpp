// Every shipped level played by `linegame --autoplay` alone, as a user would run it: the flag starts
// the run and the tap fields turn the line at their centres, so the level is won whatever the frame
// length, without a single error or warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../support/TempDir.h"

namespace {

struct AutoplayCase {
  const char* level;
  const char* frameMs;
};

// Game seconds the run needs: the end gate stands at the beat map's last beat, and the win follows a
// few seconds after the line passes it.
double RunSeconds(const std::string& level) {
  std::ifstream in(std::string(LINEGAME_SOURCE_DIR) + "/assets/Music/" + level + ".beats.json");
  const nlohmann::json beats = nlohmann::json::parse(in, nullptr, false);
  if (beats.is_discarded() || !beats.contains("beats") || beats["beats"].empty()) return -1;
  return beats["beats"].back().get<double>() + 10;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AutoplayRunTest : public ::testing::TestWithParam<AutoplayCase> {};

TEST_P(AutoplayRunTest, TheLevelIsWonWithoutErrorsOrWarnings) {
  const AutoplayCase& c = GetParam();
  const double seconds = RunSeconds(c.level);
  ASSERT_GT(seconds, 0) << "no beat map for " << c.level;
  const test_support::TempDir scratch(std::string("autoplay-") + c.level);
  ASSERT_FALSE(scratch.Path().empty());
  const std::string dir = scratch.Path().string();
  const std::string summary = dir + "/summary.json", log = dir + "/log.txt";
  const std::string cmd = "LINEGAME_DATA_DIR=" + dir + " " + LINEGAME_EXE + " --headless --level " + c.level +
                          " --autoplay --frame-ms " + c.frameMs + " --seconds " + std::to_string(seconds) +
                          " --summary " + summary + " > " + log + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(log);

  std::ifstream in(summary);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << ReadAll(log);
  EXPECT_EQ(j["errors"], 0);
  EXPECT_EQ(j["warnings"], 0);
  EXPECT_EQ(j["revivals"], 0);
  EXPECT_EQ(j["line"]["Started"], true);
  EXPECT_EQ(j["line"]["Won"], true) << "the line stopped at " << j["line"]["position"] << " after " << j["musicTime"]
                                    << " s of music";
  EXPECT_EQ(j["record"]["progress"], 100);
  if (HasFailure()) ADD_FAILURE() << ReadAll(log);
}

std::string CaseName(const ::testing::TestParamInfo<AutoplayCase>& info) {
  std::string ms = info.param.frameMs;
  for (char& ch : ms)
    if (ch == '.') ch = '_';
  return std::string(info.param.level) + "_" + ms + "ms";
}

// 36 ms (Level3) and 45 ms (Level1) are the frame lengths at which the turn once fell a frame late.
// Short frames cost the most under the sanitizers, so only Level1 runs at 4 ms here.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayRunTest,
                         ::testing::Values(AutoplayCase{"Level1", "4"}, AutoplayCase{"Level1", "16.667"},
                                           AutoplayCase{"Level1", "33.3"}, AutoplayCase{"Level1", "45"},
                                           AutoplayCase{"Level1", "50"}, AutoplayCase{"Level2", "16.667"},
                                           AutoplayCase{"Level2", "33.3"}, AutoplayCase{"Level2", "50"},
                                           AutoplayCase{"Level3", "16.667"}, AutoplayCase{"Level3", "33.3"},
                                           AutoplayCase{"Level3", "36"}, AutoplayCase{"Level3", "50"}),
                         CaseName);

}  // namespace
