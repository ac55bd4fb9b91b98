/*
 * Checks the automatic end of a run at two levels. The first test feeds simulated frames to
 * app::AutoStop alone; the second starts the real executable and compares the summary and log it
 * leaves in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../support/TempDir.h"
#include "app/AutoStop.h"

namespace {

using Line = app::AutoStop::Line;
// Minus infinity lies before every frame time, so it can stand for "nothing scripted" without
// delaying a stop.
constexpr double kNone = -std::numeric_limits<double>::infinity();

struct Change {
  double at;
  Line line;
};

// Frames of 0.1 s up to 30 s with the line's state changing as `changes` say; the game time of the
// frame after which the run stops, or -1.
double StopTime(const std::vector<Change>& changes, double lastScripted, double scriptLeftUntil) {
  app::AutoStop stop(lastScripted);
  Line line = Line::Playing;
  for (int frame = 1; frame <= 300; ++frame) {
    const double time = frame * 0.1;
    // Products such as 3 * 0.1 are not exact in floating point, so a change is matched to its
    // frame within a small margin.
    for (const Change& c : changes)
      if (std::abs(c.at - time) < 1e-6) line = c.line;
    // The last argument tells whether replay taps are left. The margin makes a frame at
    // scriptLeftUntil itself count as having none left, whichever way its time was rounded.
    if (stop.ShouldStop(line, time, time < scriptLeftUntil - 1e-6)) return time;
  }
  return -1;
}

TEST(AutoStop, StopsThreeSecondsAfterTheEndOnceNothingIsScriptedLater) {
  struct Case {
    const char* name;
    std::vector<Change> changes;
    double lastScripted;
    double scriptLeftUntil;  // a replay with taps left until then
    double stopsAt;          // -1: runs until its frames or seconds run out
  };
  // The stop is due 3 s after the later of the line's end and the last scripted moment: an end at
  // 5 gives 8, with a moment at 6.5 it gives 9.5, with one at 20 it gives 23. Replay taps only
  // hold it back: with taps until 12 the 8 has already passed, so the run stops at 12, and taps
  // until 31 outlast the 300 frames, which gives -1.
  const Case cases[] = {
      {"playing throughout", {}, kNone, 0, -1},
      {"won", {{5, Line::Won}}, kNone, 0, 8},
      {"won after the last tap", {{5, Line::Won}}, 2, 0, 8},
      {"died", {{5, Line::Dead}}, kNone, 0, 8},
      {"died before a screenshot", {{5, Line::Dead}}, 6.5, 0, 9.5},
      {"died, revived by a scripted revival", {{5, Line::Dead}, {7, Line::Playing}}, 7, 0, -1},
      {"died again after a revival", {{5, Line::Dead}, {7, Line::Playing}, {10, Line::Dead}}, 7, 0, 13},
      {"died with replay taps left", {{5, Line::Dead}}, kNone, 31, -1},
      {"died, the replay ends later", {{5, Line::Dead}}, kNone, 12, 12},
      {"won before the last scripted moment", {{5, Line::Won}}, 20, 0, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(StopTime(c.changes, c.lastScripted, c.scriptLeftUntil), c.stopsAt, 1e-6);
  }
}

struct RunOutput {
  nlohmann::json summary;
  std::string log;
};

RunOutput RunLevel2(const std::string& args) {
  const test_support::TempDir folder("autostop-test");
  const std::string summary = folder.File("summary.json"), log = folder.File("log.txt");
  const std::string cmd = "LINEGAME_DATA_DIR=" + folder.Path().string() + " " + LINEGAME_EXE +
                          " --headless --level Level2 --autoplay --tap-at 0.1 " + args + " --summary " + summary +
                          " > " + log + " 2>&1";
  RunOutput run;
  // The fatal ASSERT macros need a function returning void, so a failed run is only recorded here
  // and the caller goes on to check the summary.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(summary);
  // With exceptions off, a missing or broken summary becomes a discarded value, which the caller's
  // is_object check catches.
  run.summary = nlohmann::json::parse(in, nullptr, false);
  std::ifstream logIn(log);
  std::stringstream text;
  text << logIn.rdbuf();
  run.log = text.str();
  return run;
}

// Level2 in autoplay: a tap at 3.3 s on a straight turns the line off the track where it is at
// 3.3 s; it falls and dies at 4.917 s.
TEST(LinegameExecutable, AHeadlessRunStopsByItselfAfterTheLineDies) {
  struct Case {
    const char* name;
    const char* args;
    double gameTime;
    const char* logLine;  // empty: no automatic stop
  };
  // Death at 4.917 plus 3 s gives 7.917, which is 7.9 + 1/60; a tap at 6 moves the stop to 9. The
  // last two runs reach their own limit before that: 6 s, and 300 frames of 1/60 s, which is 5 s.
  const Case cases[] = {
      {"nothing scripted later", "--tap-at 3.3 --seconds 60", 7.9 + 1.0 / 60,
       "[Run] The line died at 4.917 s and nothing is scripted later: stopped at 7.917 s"},
      {"a tap scripted later", "--tap-at 3.3 --tap-at 6 --seconds 60", 9.0,
       "[Run] The line died at 4.917 s and nothing is scripted later: stopped at 9.000 s"},
      {"seconds first", "--tap-at 3.3 --seconds 6", 6.0, ""},
      {"frames first", "--tap-at 3.3 --frames 300", 5.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunOutput run = RunLevel2(c.args);
    ASSERT_TRUE(run.summary.is_object()) << run.log;
    EXPECT_NEAR(run.summary["gameTime"].get<double>(), c.gameTime, 1e-6);
    EXPECT_EQ(run.summary["line"]["Won"], false);
    if (*c.logLine)
      EXPECT_NE(run.log.find(c.logLine), std::string::npos) << run.log;
    else
      EXPECT_EQ(run.log.find("[Run] The line"), std::string::npos) << run.log;
  }
}

}  // namespace
