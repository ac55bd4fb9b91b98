#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameSetup.h"
#include "app/GameRunner.h"
#include "app/demo/DemoSpinner.h"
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

TEST(LinegameExecutable, HeadlessSummaryIsWritten) {
  std::string summary = ::testing::TempDir() + "/summary.json";
  std::string cmd = std::string(LINEGAME_EXE) + " --headless --scene Demo --frames 30 --frame-ms 10 --tap-at 0.05 --summary " +
                    summary + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(summary);
  auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["scene"], "Demo");
  EXPECT_EQ(j["frames"], 30);
  EXPECT_NEAR(j["gameTime"].get<double>(), 0.3, 1e-6);
  EXPECT_EQ(j["errors"], 0);
}
