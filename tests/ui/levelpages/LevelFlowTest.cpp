// The level's pages as a player goes through them: the game itself, headless, driven by its
// command line (taps, clicks, keys, focus), with the run's summary telling which page came into
// view and went out of it when.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../support/TempDir.h"

namespace levelpages_test {
namespace {

// Button centres in a 1280 x 720 window, as the level's page template lays them out.
constexpr const char* kRetry = "487,635";
constexpr const char* kResume = "347,493";
constexpr const char* kPauseMenu = "933,493";
constexpr const char* kRevive = "497,475";

struct Step {
  std::string page;
  bool shown;
};

struct FlowRun {
  nlohmann::json summary;
  std::vector<Step> steps;
  // When the page first came into view (shown) or went out of it; -1 when it never did.
  double When(const std::string& page, bool shown, int nth = 0) const {
    for (const auto& e : summary["pages"])
      if (e["page"] == page && e["shown"] == shown && nth-- == 0) return e["time"].get<double>();
    return -1;
  }
};

FlowRun Play(const std::string& args) {
  const test_support::TempDir folder("levelflow");
  const std::string summary = folder.File("summary.json"), log = folder.File("log.txt");
  const std::string cmd = "LINEGAME_DATA_DIR=" + folder.Path().string() + " " + LINEGAME_EXE +
                          " --headless --level Level1 " + args + " --summary " + summary + " > " + log + " 2>&1";
  FlowRun run;
  if (std::system(cmd.c_str()) != 0) {
    std::ifstream in(log);
    ADD_FAILURE() << cmd << "\n" << in.rdbuf();
    return run;
  }
  std::ifstream in(summary);
  run.summary = nlohmann::json::parse(in);
  for (const auto& e : run.summary["pages"]) run.steps.push_back({e["page"], e["shown"].get<bool>()});
  return run;
}

std::vector<Step> Steps(std::initializer_list<Step> steps) {
  return steps;
}

bool operator==(const Step& a, const Step& b) {
  return a.page == b.page && a.shown == b.shown;
}
void PrintTo(const Step& s, std::ostream* os) {
  *os << s.page << (s.shown ? "+" : "-");
}

TEST(LevelFlow, ADeathWithoutACrownShowsTheResultAndRetryOpensTheStartPageAgain) {
  const FlowRun run = Play(std::string("--tap-at 1 --click-at 6=") + kRetry + " --seconds 8");
  EXPECT_EQ(run.steps, Steps({{"start", true}, {"start", false}, {"result", true}, {"start", true}}));
  EXPECT_EQ(run.summary["scene"], "Level1");
  EXPECT_EQ(run.summary["errors"], 0);
  EXPECT_GT(run.When("start", true, 1), 6.0) << "the level came back after the click";
  EXPECT_FALSE(run.summary["line"]["Started"]) << "the new run waits for its first tap";
}

TEST(LevelFlow, EscapePausesAndTheResumeButtonBringsTheRunBackAfterTheFade) {
  const FlowRun run =
      Play(std::string("--tap-at 0.5 --key-at 1.2=Escape --click-at 2.5=") + kResume + " --seconds 2.9");
  EXPECT_EQ(run.steps, Steps({{"start", true}, {"start", false}, {"pause", true}, {"pause", false}}));
  EXPECT_NEAR(run.When("pause", false), 2.5 + 0.32, 0.05);
  EXPECT_TRUE(run.summary["line"]["Started"]);
  EXPECT_FALSE(run.summary["line"]["Stopped"]);
  // The music stood still for the 1.6 s the page was there.
  EXPECT_NEAR(run.summary["musicTime"].get<double>(), 2.9 - 0.5 - (run.When("pause", false) - 1.2), 0.1);
}

TEST(LevelFlow, FocusLossPausesTheRunFocusComingBackDoesNotAndTheMenuButtonLeaves) {
  const FlowRun run = Play(std::string("--tap-at 0.5 --focus-loss-at 1.2 --focus-gain-at 1.6 --click-at 3=") +
                           kPauseMenu + " --seconds 6");
  EXPECT_EQ(run.steps, Steps({{"start", true}, {"start", false}, {"pause", true}}));
  EXPECT_EQ(run.summary["scene"], "NewLevelMenuTest");
}

TEST(LevelFlow, EscapeOnTheResultPageGoesToTheMenu) {
  const FlowRun run = Play("--tap-at 1 --key-at 6=Escape --seconds 8");
  EXPECT_EQ(run.steps, Steps({{"start", true}, {"start", false}, {"result", true}}));
  EXPECT_EQ(run.summary["scene"], "NewLevelMenuTest");
}

TEST(LevelFlow, ADeathAfterACrownOffersARevivalAndTheRevivedRunWinsWithItsRecord) {
  // Autoplay turns the line; the extra tap at 26.5 s turns it off the track after the first crown.
  const FlowRun run = Play(std::string("--autoplay --tap-at 0.5 --tap-at 26.5 --click-at 30=") + kRevive +
                           " --tap-at 32 --seconds 100");
  EXPECT_EQ(run.steps, Steps({{"start", true},
                              {"start", false},
                              {"revival", true},
                              {"revival", false},
                              {"start", true},
                              {"start", false},
                              {"result", true}}));
  EXPECT_TRUE(run.summary["line"]["Won"]);
  EXPECT_EQ(run.summary["record"]["progress"], 100);
  EXPECT_EQ(run.summary["record"]["crowns"], 2) << "one crown spent on the revival";
  EXPECT_EQ(run.summary["errors"], 0);
}

}  // namespace
}  // namespace levelpages_test
