// The menu driven as a player drives it, through the game's own command line: clicks and keys page
// through the levels, typing filters the search page in two languages, a row selects its level, and
// Play loads the level behind the loading page. The UI dump at exit tells what was on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../support/FileBytes.h"
#include "../../support/TempDir.h"

namespace menu_test {
namespace {

// Window pixels of the controls at 1280 x 720 (the default window), from the scene's layout.
constexpr const char* kRight = "986,333";
// The two arrows mirror each other about the middle of the window: 640 - 346 = 294 and 640 + 346 =
// 986.
constexpr const char* kLeft = "294,333";
constexpr const char* kSearch = "132,59";
constexpr const char* kSearchField = "640,166";
// Which level this row holds depends on the filter, so a test narrows the list before clicking
// here.
constexpr const char* kFirstRow = "640,280";
constexpr const char* kPlay = "640,668";
constexpr const char* kOptions = "1148,59";
// This button belongs to the quit question, so the click only makes sense after Escape has opened
// it.
constexpr const char* kQuit = "776,436";

// What one finished run left behind. The lookups below need an "elements" array in the dump, so
// the tests assert on status before they use them; -1 stands until the command has returned.
struct GameRun {
  nlohmann::json dump;
  nlohmann::json summary;
  std::string log;
  int status = -1;

  // Texts of the visible elements whose path ends with `suffix`.
  std::vector<std::string> Texts(const std::string& suffix) const {
    std::vector<std::string> out;
    for (const auto& e : dump["elements"]) {
      const std::string path = e["path"];
      // The length is compared first because the subtraction is unsigned and would wrap for a path
      // shorter than the suffix. An element without a "visible" entry counts as hidden.
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
          e.value("visible", false) && e.contains("text"))
        out.push_back(e["text"]);
    }
    return out;
  }
  // Needs the full path, unlike Texts, and does not look at "visible": an element counts as soon
  // as the dump lists it.
  bool Has(const std::string& path) const {
    for (const auto& e : dump["elements"])
      if (e["path"] == path) return true;
    return false;
  }
  // An absent element also gives false, so a false result alone does not tell a disabled button
  // from a missing one.
  bool Interactable(const std::string& path) const {
    for (const auto& e : dump["elements"])
      if (e["path"] == path) return e.value("interactable", false);
    return false;
  }
};

// Runs the game as a child process and waits for it. The data directory is a new temporary one for
// every call, so no run sees another's records, and the three output files are read into the
// result before dir goes out of scope.
GameRun Play(const std::string& args, double seconds) {
  const test_support::TempDir dir("menu-run");
  const std::string dump = dir.File("dump.json"), log = dir.File("log.txt"), summary = dir.File("summary.json");
  // The command passes through the shell unquoted, so a typed text or path must not contain spaces
  // or shell characters. Standard error is sent after standard output into the same log, which the
  // tests print when a run fails.
  const std::string cmd = "LINEGAME_DATA_DIR=" + dir.Path().string() + " " + LINEGAME_EXE + " --headless --seconds " +
                          std::to_string(seconds) + " " + args + " --ui-dump " + dump + " --summary " + summary +
                          " > " + log + " 2>&1";
  GameRun run;
  run.status = std::system(cmd.c_str());
  run.log = test_support::FileBytes(log);
  const std::string text = test_support::FileBytes(dump);
  // An empty file is read as an empty object, and the false argument makes broken JSON yield a
  // discarded value instead of an exception, so the test can still report status and log.
  run.dump = nlohmann::json::parse(text.empty() ? "{}" : text, nullptr, false);
  const std::string sum = test_support::FileBytes(summary);
  run.summary = nlohmann::json::parse(sum.empty() ? "{}" : sum, nullptr, false);
  return run;
}

// Builds one option per time, each with a leading space so that results can be joined: kRight at
// 0.5 becomes " --click-at 0.500000=986,333".
std::string Clicks(const char* where, std::vector<double> times) {
  std::string out;
  for (double t : times) out += " --click-at " + std::to_string(t) + "=" + where;
  return out;
}

// Serves both as a suffix for Texts and as a full path for Has.
const std::string kTitle = "Canvas/LevelPage/LevelTitle";

TEST(MenuRun, NextAndPreviousPageThroughEveryLevelAndStopAtTheEnds) {
  struct Case {
    const char* name;
    std::string args;
    const char* title;
    bool left, right, play;
  };
  // There are four levels, so three presses to the right reach the last one and a fourth changes
  // nothing. Test Track is the one title here whose Play button is expected to be disabled.
  const Case cases[] = {
      {"first page", "", "Neon Drift", false, true, true},
      {"next once", Clicks(kRight, {0.5}), "Tidal Glow", true, true, true},
      {"next to the end", Clicks(kRight, {0.5, 1.0, 1.5}), "Test Track", true, false, false},
      {"next past the end", Clicks(kRight, {0.5, 1.0, 1.5, 2.0}), "Test Track", true, false, false},
      {"there and back", Clicks(kRight, {0.5, 1.0, 1.5}) + Clicks(kLeft, {2.0, 2.5, 3.0}), "Neon Drift", false, true,
       true},
      {"back past the start", Clicks(kRight, {0.5}) + Clicks(kLeft, {1.0, 1.5}), "Neon Drift", false, true, true},
      {"arrow keys", " --key-at 0.5=RightArrow --key-at 1.0=RightArrow --key-at 1.5=LeftArrow", "Tidal Glow", true,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four seconds outlast the latest click, at 3.0 s, so the dump shows the settled page.
    const GameRun run = Play(c.args, 4);
    ASSERT_EQ(run.status, 0) << run.log;
    // Comparing whole lists also checks that exactly one title is visible.
    EXPECT_EQ(run.Texts(kTitle), std::vector<std::string>{c.title});
    EXPECT_EQ(run.Has("Canvas/LevelPage/LeftButton"), c.left);
    EXPECT_EQ(run.Has("Canvas/LevelPage/RightButton"), c.right);
    EXPECT_EQ(run.Interactable("Canvas/LevelPage/PlayButton"), c.play);
    EXPECT_EQ(run.log.find("\nE "), std::string::npos) << run.log;
  }
}

// Every row ends in this path, so Texts gathers the titles of all visible rows in the order of the
// dump.
const std::string kRowTitle = "LevelRow/TitleWindow/Title";

TEST(MenuRun, TheSearchFieldFiltersByTypedTextInEnglishAndChinese) {
  struct Case {
    const char* name;
    std::string language;
    std::string typed;
    std::vector<std::string> rows;
  };
  // The number of a level is searched along with its title, which is why "3" finds Ember Rush.
  // Under zh_cn only the Chinese titles count, so "neon" finds nothing.
  const Case cases[] = {
      {"everything", "en_us", "", {"Neon Drift", "Tidal Glow", "Ember Rush", "Test Track"}},
      {"English", "en_us", "GLOW", {"Tidal Glow"}},
      {"by number", "en_us", "3", {"Ember Rush"}},
      {"Chinese", "zh_cn", "潮汐", {"潮汐微光"}},
      {"Chinese, nothing", "zh_cn", "neon", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The search page opens at 0.5 s and its field is clicked at 1.2 s, before the text arrives at
    // 1.5 s. With nothing typed the option is left out and the full list must stay.
    std::string args = " --language " + c.language + " --click-at 0.5=" + kSearch + " --click-at 1.2=" + kSearchField;
    if (!c.typed.empty()) args += " --type-at 1.5=" + c.typed;
    const GameRun run = Play(args, 2.5);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.Texts(kRowTitle), c.rows);
  }
}

TEST(MenuRun, ARowClickSelectsItsLevelAndGoesBackToTheLevelPage) {
  // Typing "ember" leaves a single row, so the click at 2.0 s on the first row can only hit Ember
  // Rush.
  const GameRun run = Play(std::string(" --click-at 0.5=") + kSearch + " --click-at 1.2=" + kSearchField +
                               " --type-at 1.5=ember --click-at 2.0=" + kFirstRow,
                           3.5);
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_EQ(run.Texts(kTitle), std::vector<std::string>{"Ember Rush"});
  EXPECT_FALSE(run.Has("Canvas/SearchPage"));
}

TEST(MenuRun, EscapeLeavesTheSearchPage) {
  const GameRun run = Play(std::string(" --click-at 0.5=") + kSearch + " --key-at 1.5=Escape", 2.5);
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_FALSE(run.Has("Canvas/SearchPage"));
  EXPECT_EQ(run.Texts(kTitle), std::vector<std::string>{"Neon Drift"});
}

// The back key belongs to the page in front: the level page asks before quitting, the question
// and the options page close on it.
TEST(MenuRun, TheBackKeyOpensAndClosesThePageInFront) {
  struct Case {
    const char* name;
    std::string args;
    bool question, options;
  };
  // The second Escape in two of the cases must close what is open rather than ask to quit again.
  const Case cases[] = {
      {"quit question", " --key-at 1.0=Escape", true, false},
      {"question cancelled", " --key-at 1.0=Escape --key-at 2.0=Escape", false, false},
      {"options", std::string(" --click-at 1.0=") + kOptions, false, true},
      {"options closed", std::string(" --click-at 1.0=") + kOptions + " --key-at 2.0=Escape", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = Play(c.args, 3);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.Has("Canvas/QuitAsk/Question/Card"), c.question);
    EXPECT_EQ(run.Has("Canvas/OptionsPage"), c.options);
    // The level page is back whenever nothing covers it.
    EXPECT_EQ(run.Has(kTitle), !c.question && !c.options);
  }
}

TEST(MenuRun, QuitInTheQuestionEndsTheGame) {
  // The run is allowed 30 s, so an end shortly after the click at 2.0 s can only come from the
  // Quit button.
  const GameRun run = Play(std::string(" --key-at 1.0=Escape --click-at 2.0=") + kQuit, 30);
  ASSERT_EQ(run.status, 0) << run.log;
  // The run ended long before its 30 s, with nothing gone wrong.
  EXPECT_LT(run.summary.value("gameTime", 99.0), 3.0);
  // The defaults, 99.0 above and -1 here, make the checks fail when the summary lacks the value.
  EXPECT_EQ(run.summary.value("errors", -1), 0);
}

TEST(MenuRun, PlayLoadsTheLevelBehindTheLoadingPage) {
  // One press to the right picks the second level, and Play at 1.5 s leaves 4.5 s for the load.
  const GameRun run = Play(Clicks(kRight, {0.5}) + " --click-at 1.5=" + kPlay, 6);
  ASSERT_EQ(run.status, 0) << run.log;
  EXPECT_NE(run.log.find("[LoadingPage] Load process finished. Success: True"), std::string::npos) << run.log;
  // The menu is gone; the level's pages are there.
  EXPECT_FALSE(run.Has(kTitle));
  // Searches the whole dump as text, because only the page's name matters here and not its path.
  EXPECT_NE(run.dump.dump().find("StartPage"), std::string::npos);
}

}  // namespace
}  // namespace menu_test
