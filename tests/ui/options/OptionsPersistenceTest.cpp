// An option changed in one run of the game is in effect in the next: two headless runs of the
// options page over one data folder, the first changing options by clicks, the second showing them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../../support/TempDir.h"

namespace {

nlohmann::json ReadJson(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

class OptionsPersistenceTest : public ::testing::Test {
 protected:
  // One run of the page; returns its UI dump.
  nlohmann::json Run(const std::string& arguments, const std::string& name) {
    const std::string dump = dir_.File(name + ".json");
    const std::string cmd = "LINEGAME_DATA_DIR=" + dir_.File("data") + " timeout 120 " + LINEGAME_EXE +
                            " --headless --scene Options --language en_us --seconds 2 --ui-dump " + dump + " " +
                            arguments + " > " + dir_.File(name + ".log") + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return ReadJson(dump);
  }
  static const nlohmann::json& Element(const nlohmann::json& dump, const std::string& path) {
    static const nlohmann::json none;
    for (const auto& e : dump["elements"])
      if (e["path"] == "Canvas/OptionsPage/Content/" + path) return e;
    ADD_FAILURE() << "no element " << path;
    return none;
  }
  // --click-at's value for the element's centre, `seconds` into the run.
  static std::string ClickAt(const nlohmann::json& dump, const std::string& path, double seconds) {
    const auto& r = Element(dump, path)["rect"];
    const int x = static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2);
    const int y = static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2);
    std::ostringstream out;
    out << " --click-at " << seconds << "=" << x << "," << y;
    return out.str();
  }

  test_support::TempDir dir_{"linegame-options-runs"};
};

TEST_F(OptionsPersistenceTest, OptionsChangedInOneRunAreInEffectInTheNext) {
  const nlohmann::json fresh = Run("", "fresh");
  ASSERT_TRUE(fresh.contains("elements"));
  EXPECT_EQ(Element(fresh, "GraphicsCard/AntiAliasing/Value")["text"], "Off");
  EXPECT_FALSE(Element(fresh, "GraphicsCard/Shadows/Switch/On")["visible"].get<bool>());

  // Clicks well after the page has faded in.
  const std::string clicks =
      ClickAt(fresh, "GraphicsCard/AntiAliasing/Increase", 0.8) + ClickAt(fresh, "GraphicsCard/Shadows", 1.0) +
      ClickAt(fresh, "GraphicsCard/Quality/Decrease", 1.2) + ClickAt(fresh, "SoundCard/MusicDelay/Decrease", 1.4) +
      ClickAt(fresh, "GraphicsCard/Percentages", 1.6);
  const nlohmann::json changed = Run(clicks, "changed");
  EXPECT_EQ(Element(changed, "GraphicsCard/AntiAliasing/Value")["text"], "2x MSAA");

  const nlohmann::json next = Run("", "next");
  EXPECT_EQ(Element(next, "GraphicsCard/AntiAliasing/Value")["text"], "2x MSAA");
  EXPECT_EQ(Element(next, "GraphicsCard/Quality/Value")["text"], "Medium");
  EXPECT_EQ(Element(next, "SoundCard/MusicDelay/Value")["text"], "-0.01s");
  EXPECT_TRUE(Element(next, "GraphicsCard/Shadows/Switch/On")["visible"].get<bool>());
  EXPECT_FALSE(Element(next, "GraphicsCard/Percentages/Switch/On")["visible"].get<bool>());
  // Nothing had to be initialised the second time.
  std::ifstream log(dir_.File("next.log"));
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_EQ(text.str().find("doesn't exist"), std::string::npos) << text.str();
}

}  // namespace
