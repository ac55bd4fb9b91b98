// The game itself, headless, over a copy of its assets whose catalogue starts with a level whose
// music is missing: Play in the menu aborts that load, the notice says so, nothing is left loading,
// and the next level then loads through the same page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../../support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// With exceptions off, text that is not JSON, including the empty stream of a file that could not
// be opened, comes back as a discarded value instead of a throw.
json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

// Window pixels (origin top-left, 1280 x 720) of a menu button laid out from the 1920 x 1080 reference
// around the screen's centre.
std::string Centre(const json& scene, const std::string& button) {
  for (const auto& object : scene["objects"]) {
    if (object["name"] != button) continue;
    for (const auto& c : object["components"]) {
      if (c["type"] != "RectTransform") continue;
      // The y axis is flipped, because anchored positions grow upwards and window pixels grow
      // downwards. An anchoredPosition of (300, -180) is (1260, 720) in the reference and comes
      // out as "840,480".
      const double x = 960 + c["anchoredPosition"][0].get<double>(), y = 540 - c["anchoredPosition"][1].get<double>();
      return std::to_string(static_cast<int>(x * 1280 / 1920)) + "," + std::to_string(static_cast<int>(y * 720 / 1080));
    }
  }
  // The failure is not fatal, so the caller goes on with a point that still makes a well-formed
  // click argument, and the test is reported as failed all the same.
  ADD_FAILURE() << "no " << button << " in the menu scene";
  return "0,0";
}

class AbortedLoadRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = fs::path(LINEGAME_SOURCE_DIR) / "assets";
    assets_ = dir_.Path() / "assets";
    fs::copy(source, assets_, fs::copy_options::recursive);
    fs::copy_file(fs::path(LINEGAME_SOURCE_DIR) / "tests/fixtures/loading/Scenes/MissingMusic.scene.json",
                  assets_ / "Scenes/MissingMusic.scene.json");
    json catalogue = ReadJson(assets_ / "LevelData.json");
    json broken = catalogue["levels"][0];
    // The broken entry keeps every other field of the first level. Put at the front, it moves that
    // level to index 1, one press of the right button away.
    broken["sceneName"] = "MissingMusic";
    catalogue["levels"].insert(catalogue["levels"].begin(), broken);
    // The temporary stream is destroyed at the end of this statement, so the catalogue is flushed
    // and closed before a game process reads it.
    std::ofstream(assets_ / "LevelData.json") << catalogue.dump(2);
    menu_ = ReadJson(source / "Scenes/NewLevelMenuTest.scene.json");
  }
  // Runs the game; its exit status.
  int Run(const std::string& args) {
    // Both runs of the test share the data folder, while out.txt is overwritten by the later one.
    const std::string cmd = "cd " + dir_.Path().string() + " && LINEGAME_DATA_DIR=" + dir_.File("data") +
                            " LINEGAME_ASSETS=" + assets_.string() + " " + LINEGAME_EXE + " --headless " + args +
                            " > " + dir_.File("out.txt") + " 2>&1";
    return std::system(cmd.c_str());
  }

  test_support::TempDir dir_{"linegame-aborted-load"};
  fs::path assets_;
  json menu_;
};

TEST_F(AbortedLoadRun, TheNoticeShowsNothingStaysLoadingAndTheNextLevelLoads) {
  const std::string play = Centre(menu_, "PlayButton"), next = Centre(menu_, "RightButton");
  // One click a second in, then two more seconds for the aborted load to end and the notice to
  // appear before the dump is taken.
  ASSERT_EQ(Run("--click-at 1=" + play + " --seconds 3 --ui-dump " + dir_.File("dump.json") + " --summary " +
                dir_.File("first.json")),
            0);
  const json first = ReadJson(dir_.File("first.json"));
  EXPECT_EQ(first["scene"], "NewLevelMenuTest");
  EXPECT_EQ(first["loading"], false);
  ASSERT_EQ(first["loads"].size(), 2u) << first.dump(2);
  EXPECT_EQ(first["loads"][1]["scene"], "MissingMusic");
  EXPECT_EQ(first["loads"][1]["success"], false);
  bool noticeShown = false;
  const json dump = ReadJson(dir_.File("dump.json"));
  for (const auto& e : dump["elements"])
    noticeShown |= e["path"] == "LoadingPage/FailureWindow/Message" &&
                   e.value("text", "") == "This level couldn't be loaded." && e["visible"] == true;
  EXPECT_TRUE(noticeShown);

  // A new process, so the broken level has to fail again first. The click at 5 moves on to the
  // next level and the one at 6 plays it, which makes its load the third entry, index 2.
  ASSERT_EQ(Run("--click-at 1=" + play + " --click-at 5=" + next + " --click-at 6=" + play + " --seconds 8.5 " +
                "--summary " + dir_.File("second.json")),
            0);
  const json second = ReadJson(dir_.File("second.json"));
  EXPECT_EQ(second["scene"], "Level1");
  EXPECT_EQ(second["loading"], false);
  ASSERT_EQ(second["loads"].size(), 3u) << second.dump(2);
  EXPECT_EQ(second["loads"][2]["scene"], "Level1");
  EXPECT_EQ(second["loads"][2]["success"], true);
}

}  // namespace
