// scripts/check-includes on small trees made for each case: one file that includes one header.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Case {
  const char* name;
  const char* file;
  const char* include;
  bool passes;
  const char* says;  // a piece of the output
};

// Engine modules as engine/CMakeLists.txt orders them: each may include only those before it.
constexpr const char* kEngineOrder = "foreach(module math core crypto prefs input render)\n";

// Passing rows also look for a phrase in the output, so a script that exits with 0 but prints
// nothing fails them.
const Case kCases[] = {
    {"EngineModuleIncludesAnEarlierOne", "engine/prefs/PrefStore.cpp", "engine/crypto/Utf.h", true,
     "includes point down"},
    {"EngineModuleIncludesALaterOne", "engine/crypto/Aes.cpp", "engine/prefs/PrefStore.h", false,
     "engine/prefs is built after engine/crypto"},
    {"EngineModuleMissingFromTheOrder", "engine/core/Log.cpp", "engine/video/Video.h", false,
     "every engine module is listed"},
    {"EngineIncludesAGameFolder", "engine/core/Scene.h", "gameplay/line/MainLine.h", false,
     "engine/ never includes game"},
    {"EngineIncludesTheApp", "engine/render/Window.cpp", "app/GameSetup.h", false, "engine/ never includes"},
    {"AnotherModulesPrivateHeader", "engine/render/Renderer.cpp", "engine/core/src/Pool.h", false,
     "src/ folder is private"},
    {"AGameFolderReachesAPrivateHeader", "gameplay/Tail.cpp", "engine/core/src/Pool.h", false,
     "src/ folder is private"},
    {"AModulesOwnPrivateHeader", "engine/core/Scene.cpp", "engine/core/src/Pool.h", true, "includes point down"},
    {"PresentationBuildsOnGameplay", "presentation/Skin.cpp", "gameplay/line/MainLine.h", true, "includes point down"},
    {"UiBuildsOnGameplay", "ui/ResultPage.cpp", "gameplay/pages/Pages.h", true, "includes point down"},
    {"GameplayIncludesUi", "gameplay/line/MainLine.cpp", "ui/ResultPage.h", false,
     "gameplay/ may include only engine/ and storage/, music/"},
    {"StorageIncludesMusic", "storage/Records.cpp", "music/AudioPlayer.h", false, "storage/ may include only engine/"},
    {"RelativeIncludeUpward", "storage/Records.h", "../ui/ResultPage.h", false,
     "storage/Records.h:2: includes ui/ResultPage.h"},
    {"GameplayReachesPresentation", "gameplay/checkpoints/Checkpoint.cpp", "presentation/Fog.h", false,
     "gameplay/checkpoints/Checkpoint.cpp:2: includes presentation/Fog.h"},
    {"AppIncludesEveryFolder", "app/GameSetup.cpp", "presentation/Fog.h", true, "includes point down"},
    {"AppIncludesATool", "app/GameSetup.cpp", "tools/musicgen/Score.h", false, "app/ never includes tools/"},
    {"ToolsUseTheApp", "tools/levelbuilder/SceneCheck.cpp", "app/GameSetup.h", true, "includes point down"},
    {"SameFolderWithoutAPath", "gameplay/line/MainLine.cpp", "Tail.h", true, "includes point down"},
};

class CheckIncludes : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string;
    // afterwards it holds the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "check-includes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    Write("engine/CMakeLists.txt", kEngineOrder);
  }
  void TearDown() override {
    // With an error code, a folder that cannot be removed does not throw out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // Makes the parent folders first. The stream is a temporary that closes at the end of its
  // statement, so the text is written out before the script runs.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  // The script's exit status and everything it printed.
  int Run(std::string& output) {
    // The pipe carries standard output only, so standard error is folded into it. The source
    // folder macro must be a string literal, as it is joined to its neighbours at compile time.
    const std::string command = "bash " LINEGAME_SOURCE_DIR "/scripts/check-includes " + root_.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    // A read takes at most 511 characters; a longer line arrives in pieces that the appending
    // joins up again.
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // Called after the output has been read to its end. It returns a wait status, not the exit
    // code, so the code has to be extracted. A script ended by a signal gives -1, which no case
    // expects.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path root_;
};

TEST_P(CheckIncludes, ReportsIncludesThatPointTheWrongWay) {
  const Case& c = GetParam();
  Write(c.file, std::string("#pragma once\n#include \"") + c.include + "\"\n");
  std::string output;
  // A refusal must be exactly 1. If bash cannot find the script it exits with 127, which does not
  // count as a refusal.
  EXPECT_EQ(Run(output), c.passes ? 0 : 1) << output;
  EXPECT_NE(output.find(c.says), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckIncludes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
