#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/TempDir.h"
#include "app/ExitSignals.h"
#include "app/GameRunner.h"
#include "app/GameSetup.h"
#include "app/demo/DemoSpinner.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameSetup::Install({true});
    engine::FrameLoop::ResetWorld();
    engine::Input::Reset();
    app::DemoSpinner::ResetTotals();
  }
  void TearDown() override { engine::FrameLoop::ResetWorld(); }
};

}  // namespace

TEST_F(HeadlessTest, DemoSceneRunsForChosenFramesWithTaps) {
  engine::LogCapture cap;
  app::RunOptions o;
  o.scene = "Demo";
  o.frames = 60;
  o.frameSeconds = 0.02;
  o.inputs = {{0.1, app::ScriptedInput::Kind::Tap}, {0.5, app::ScriptedInput::Kind::Tap}};
  app::RunResult r = app::GameRunner::Run(o);
  ASSERT_TRUE(r.loaded);
  EXPECT_EQ(r.frames, 60);
  EXPECT_NEAR(r.gameTime, 1.2, 1e-6);
  EXPECT_EQ(r.errors, 0);
  // Eighteen active spinners see each tap; the inactive one sees none.
  EXPECT_EQ(app::DemoSpinner::TotalTaps(), 36);
  EXPECT_TRUE(cap.Contains("Demo: tap 1 on Spinner 1 at 0.100"));
  EXPECT_TRUE(cap.Contains("Demo: tap 2 on Spinner 3 at 0.500"));
  EXPECT_EQ(cap.CountOf("Demo: tap 1 on Sleeping spinner at 0.100"), 0);
  // 45 degrees a second for 1.2 s.
  auto* s = engine::GameObject::Find("Spinner 1");
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->GetTransform()->EulerAngles().y, 54.0, 1e-3);
}

TEST_F(HeadlessTest, RunsAreRepeatable) {
  auto once = [] {
    engine::FrameLoop::ResetWorld();
    engine::LogCapture cap;
    app::RunOptions o;
    o.scene = "Demo";
    o.seconds = 1;
    o.inputs = {{0.25, app::ScriptedInput::Kind::Tap}};
    app::GameRunner::Run(o);
    std::string log;
    for (auto& l : cap.Lines()) log += l.text + "\n";
    return log;
  };
  EXPECT_EQ(once(), once());
}

// A signal only sets a flag; the run loop turns it into a quit before its next frame, so the program
// leaves through its normal exit.
TEST_F(HeadlessTest, ASignalEndsTheRunBeforeTheNextFrame) {
  app::ExitSignals::Install();
  engine::LogCapture cap;
  app::RunOptions o;
  o.scene = "Demo";
  o.frames = 10;
  int frames = 0;
  o.afterFrame = [&frames] {
    if (++frames == 3) std::raise(SIGTERM);
    return true;
  };
  const app::RunResult r = app::GameRunner::Run(o);
  EXPECT_EQ(r.frames, 3);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(cap.Contains("Quitting on SIGTERM."));
  app::ExitSignals::Clear();
  engine::Application::ResetQuit();
}

TEST(LinegameExecutable, HeadlessSummaryIsWritten) {
  // A folder of its own: other checkouts may run the same test at the same time.
  const test_support::TempDir dir("summary-test");
  const std::string summary = dir.File("summary.json");
  std::string cmd = std::string(LINEGAME_EXE) +
                    " --headless --scene Demo --frames 30 --frame-ms 10 --tap-at 0.05 --summary " + summary +
                    " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(summary);
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "Demo");
  EXPECT_EQ(j["frames"], 30);
  EXPECT_NEAR(j["gameTime"].get<double>(), 0.3, 1e-6);
  EXPECT_EQ(j["errors"], 0);
}

// Level2 in autoplay after one starting tap: the first crown is taken at about 16.6 s; an extra tap
// at 19.9 s, on a straight, turns the line off the track and it falls to its death by 21.5 s. The
// revival needs 1.2 s before the next tap can start the run again from the crown.
TEST(LinegameExecutable, ReviveAtRevivesADeadLineThatHasTakenACrown) {
  struct Case {
    const char* name;
    const char* args;
    int seconds;
    int revivals;
    bool won;
    const char* logLine;
  };
  const Case cases[] = {
      {"dead after a crown", "--tap-at 19.9 --revive-at 23 --tap-at 24.5", 78, 1, true, "Revival at 23.000 s"},
      {"alive", "--revive-at 5", 8, 0, false, "No revival at 5.000 s: the line is not dead"},
      {"dead without a crown", "--tap-at 3.3 --revive-at 7", 8, 0, false,
       "No revival at 7.000 s: the line has taken no crown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::TempDir folder("revive-test");
    const std::string dir = folder.Path().string();
    const std::string summary = folder.File("summary.json"), log = folder.File("log.txt");
    const std::string cmd = "LINEGAME_DATA_DIR=" + dir + " " + LINEGAME_EXE +
                            " --headless --level Level2 --autoplay --tap-at 0.1 " + c.args + " --seconds " +
                            std::to_string(c.seconds) + " --summary " + summary + " > " + log + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(summary);
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["errors"], 0);
    EXPECT_EQ(j["revivals"], c.revivals);
    EXPECT_EQ(j["line"]["Won"], c.won);
    if (c.won) {
      // One crown spent on the revival; the other two taken on the way to the gate.
      EXPECT_EQ(j["record"]["progress"], 100);
      EXPECT_EQ(j["record"]["crowns"], 2);
    }
    std::ifstream logIn(log);
    std::stringstream text;
    text << logIn.rdbuf();
    EXPECT_NE(text.str().find(c.logLine), std::string::npos) << text.str();
  }
}
