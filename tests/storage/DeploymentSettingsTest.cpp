/*
 * Checks where the app id and app token come from: an environment variable first, then a JSON
 * settings file whose path itself depends on environment variables. Each test starts with those
 * variables unset and HOME inside a temporary folder, then writes a file or sets variables and
 * reads through FunctionHelper while a LogCapture collects the messages. A value that has been
 * read is kept for the whole process, so a test that changes the source of such a value must call
 * DeploymentSettings::Reload before the change shows.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "storage/DeploymentSettings.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {
namespace {

namespace fs = std::filesystem;

// Values that must never reach the log.
constexpr const char* kToken = "Sx7Qm2Lp9Vb4Nc1Z";
constexpr const char* kOtherToken = "Hk3Jw8Rt5Yd0Fg6E";
// The start of kToken, also present in its shortened form, so a log line that shows only part of
// the token is caught too. kOtherToken does not contain it, so tests that check the log for
// secrets must use kToken.
constexpr const char* kSecretMark = "Sx7Qm2";

// The environment and the kept settings belong to the whole process, so the fixture saves the
// variables, replaces them for one test and puts them back.
class DeploymentSettingsTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"LINEGAME_CONFIG", "XDG_CONFIG_HOME", "HOME", "LINEGAME_APP_ID",
                                               "LINEGAME_APP_TOKEN"};

  void SetUp() override {
    // With an empty path, home_ would become the relative folder "home" in the working directory.
    ASSERT_FALSE(dir_.Path().empty());
    for (const char* name : kVariables) {
      const char* v = std::getenv(name);
      // The optional tells an unset variable from one set to an empty text, so that TearDown can
      // restore either state.
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(name);
    }
    home_ = dir_.Path() / "home";
    fs::create_directories(home_);
    setenv("HOME", home_.c_str(), 1);
    // Comes after the variables are in place and drops values kept from an earlier test.
    DeploymentSettings::Reload();
  }

  // Runs even when the assertion in SetUp fails; saved_ is then empty and no variable is touched.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    DeploymentSettings::Reload();
  }

  // Writes a settings file readable by its owner only (unless `mode` says otherwise).
  static void WriteFile(const fs::path& path, const std::string& text,
                        fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the permissions change.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // Set on every write, because rewriting an existing file keeps its old mode: a file opened to
    // others in one round would stay open in the next.
    fs::permissions(path, mode);
  }

  // Joins the values in without escaping, so they must not contain quotes or backslashes.
  static std::string Settings(const std::string& appId, const std::string& appToken) {
    return "{\"appId\": \"" + appId + "\", \"appToken\": \"" + appToken + "\"}";
  }

  static void ExpectNoSecretLogged(const engine::LogCapture& capture) {
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find(kSecretMark), std::string::npos) << line.text;
  }

  fs::path DefaultFile() const { return home_ / ".config/linegame/settings.json"; }

  test_support::TempDir dir_;
  fs::path home_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// Walks the order of precedence from the bottom up: HOME, then an absolute XDG_CONFIG_HOME, then
// LINEGAME_CONFIG, which names the file itself and not a folder. With none of them set the path is
// empty. There is no Reload between the steps, so FilePath has to follow the environment at each
// call.
TEST_F(DeploymentSettingsTest, FileLocationFollowsTheConfigVariables) {
  EXPECT_EQ(DeploymentSettings::FilePath(), DefaultFile().string());
  setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
  EXPECT_EQ(DeploymentSettings::FilePath(), DefaultFile().string());
  setenv("XDG_CONFIG_HOME", "/srv/config", 1);
  EXPECT_EQ(DeploymentSettings::FilePath(), "/srv/config/linegame/settings.json");
  setenv("LINEGAME_CONFIG", "/etc/linegame/test.json", 1);
  EXPECT_EQ(DeploymentSettings::FilePath(), "/etc/linegame/test.json");
  unsetenv("LINEGAME_CONFIG");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(DeploymentSettings::FilePath(), "");
}

TEST_F(DeploymentSettingsTest, CredentialsComeFromTheSettingsFileWithoutBeingLogged) {
  struct Case {
    const char* where;
    std::function<fs::path()> place;  // sets the variables, returns where the file goes
  };
  const Case cases[] = {
      {"default location", [&] { return DefaultFile(); }},
      {"XDG_CONFIG_HOME",
       [&] {
         setenv("XDG_CONFIG_HOME", (dir_.Path() / "xdg").c_str(), 1);
         return dir_.Path() / "xdg/linegame/settings.json";
       }},
      {"LINEGAME_CONFIG",
       [&] {
         setenv("LINEGAME_CONFIG", (dir_.Path() / "deploy.json").c_str(), 1);
         return dir_.Path() / "deploy.json";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    unsetenv("LINEGAME_CONFIG");
    unsetenv("XDG_CONFIG_HOME");
    // Removes the default file written in the first round; otherwise a later round could pass by
    // reading that one.
    fs::remove_all(home_ / ".config");
    // place() has to run here and not while the table is built, because the lines above clear the
    // variables it sets.
    WriteFile(c.place(), Settings("6", kToken));
    DeploymentSettings::Reload();
    engine::LogCapture capture;
    EXPECT_EQ(FunctionHelper::AppId(), "6");
    EXPECT_EQ(FunctionHelper::AppToken(), kToken);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
  }
}

TEST_F(DeploymentSettingsTest, EnvironmentWinsOverTheFile) {
  // The file holds the other token, so the result shows which source was used. No Reload is needed
  // here, since nothing has been read since SetUp.
  WriteFile(DefaultFile(), Settings("6", kOtherToken));
  setenv("LINEGAME_APP_TOKEN", kToken, 1);
  setenv("LINEGAME_APP_ID", "9", 1);
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::AppToken(), kToken);
  EXPECT_EQ(FunctionHelper::AppId(), "9");
  EXPECT_TRUE(capture.Lines().empty());

  // An empty variable counts as unset.
  setenv("LINEGAME_APP_TOKEN", "", 1);
  // The token was read above and is kept, so the emptied variable has no effect until this call.
  DeploymentSettings::Reload();
  EXPECT_EQ(FunctionHelper::AppToken(), kOtherToken);
}

// Values are kept one by one: the token stays as first read although the file has changed, while
// the app id, not read before, still picks up the variable set later.
TEST_F(DeploymentSettingsTest, ValuesAreReadOnceUntilReloaded) {
  WriteFile(DefaultFile(), Settings("6", kToken));
  EXPECT_EQ(FunctionHelper::AppToken(), kToken);
  WriteFile(DefaultFile(), Settings("6", kOtherToken));
  setenv("LINEGAME_APP_ID", "7", 1);
  EXPECT_EQ(FunctionHelper::AppToken(), kToken);
  EXPECT_EQ(FunctionHelper::AppId(), "7");  // first read of this one
  DeploymentSettings::Reload();
  EXPECT_EQ(FunctionHelper::AppToken(), kOtherToken);
}

// Both reads return an empty text, but only the first one warns.
TEST_F(DeploymentSettingsTest, MissingSettingReadsEmptyWithOneWarning) {
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::AppToken(), "");
  EXPECT_EQ(FunctionHelper::AppToken(), "");
  const std::string expected =
      "Deployment setting \"appToken\" is not set (environment LINEGAME_APP_TOKEN or "
      "\"appToken\" in \"" +
      DefaultFile().string() + "\"); it reads as empty.";
  EXPECT_EQ(capture.CountOf(expected), 1) << (capture.Lines().empty() ? "" : capture.Lines().front().text);
  EXPECT_EQ(capture.Lines().size(), 1u);

  // A file without the member is no different.
  WriteFile(DefaultFile(), "{\"appId\": \"6\"}");
  // Also lets the warning appear again, which is why the same line is expected once more after
  // Clear.
  DeploymentSettings::Reload();
  capture.Clear();
  EXPECT_EQ(FunctionHelper::AppId(), "6");
  EXPECT_EQ(FunctionHelper::AppToken(), "");
  EXPECT_EQ(capture.CountOf(expected), 1);
}

TEST_F(DeploymentSettingsTest, BrokenOrOpenFilesAreReportedWithoutTheirContent) {
  const std::string file = DefaultFile().string();
  struct Case {
    std::string text;
    fs::perms mode;
    std::string expectedLine;
    std::string expectedToken;
  };
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  // In the first case the 14 characters through the token's opening quote and the 16 of the token
  // make 30, so the text breaks off at column 31. The first four files are ignored and the token
  // reads as empty. The last two only draw a complaint: a file open to other users and a
  // 15-character token still deliver their value.
  const Case cases[] = {
      {std::string("{\"appToken\": \"") + kToken, ownerOnly,
       "Settings file \"" + file + "\" is not valid JSON (at line 1, column 31); its settings are ignored.", ""},
      {std::string("{\"appToken\": [\"") + kToken + "\"]}", ownerOnly,
       "Settings file is refused, its settings are ignored: " + file +
           ": field \"[\"appToken\"]\": expected a string, got a list",
       ""},
      // Refused whole: a good member beside a bad one is not used either.
      {std::string("{\"appToken\": \"") + kToken + "\", \"appId\": 6}", ownerOnly,
       "Settings file is refused, its settings are ignored: " + file +
           ": field \"[\"appId\"]\": expected a string, got an integer",
       ""},
      {std::string("[\"") + kToken + "\"]", ownerOnly,
       "Settings file is refused, its settings are ignored: " + file + ": expected an object, got a list", ""},
      {Settings("6", kToken), ownerOnly | fs::perms::group_read | fs::perms::others_read,
       "Settings file \"" + file +
           "\" is open to other users; it holds credentials, so let only its owner read it (chmod 600).",
       kToken},
      {Settings("6", std::string(kToken).substr(0, 15)), ownerOnly,
       "Deployment setting \"appToken\" is not a 16-character alphanumeric text.", std::string(kToken).substr(0, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLine);
    WriteFile(DefaultFile(), c.text, c.mode);
    DeploymentSettings::Reload();
    engine::LogCapture capture;
    EXPECT_EQ(FunctionHelper::AppToken(), c.expectedToken);
    // Looks for the expected line among possible others; the check after it then goes through all
    // captured lines.
    EXPECT_TRUE(capture.Contains(c.expectedLine)) << (capture.Lines().empty() ? "" : capture.Lines().front().text);
    ExpectNoSecretLogged(capture);
  }
}

TEST_F(DeploymentSettingsTest, NamedFileThatDoesNotExistIsReported) {
  const std::string file = (dir_.Path() / "missing.json").string();
  setenv("LINEGAME_CONFIG", file.c_str(), 1);
  setenv("LINEGAME_APP_TOKEN", kToken, 1);
  engine::LogCapture capture;
  EXPECT_EQ(FunctionHelper::AppToken(), kToken);  // the environment alone is enough
  EXPECT_TRUE(capture.Lines().empty());
  // The app id has no variable, so this read is the first that needs the file. The reports about
  // the file appear now and not at the token read.
  EXPECT_EQ(FunctionHelper::AppId(), "");
  EXPECT_TRUE(capture.Contains("Settings file \"" + file + "\" named by LINEGAME_CONFIG does not exist."));
  EXPECT_TRUE(
      capture.Contains("Deployment setting \"appId\" is not set (environment LINEGAME_APP_ID or \"appId\" in \"" +
                       file + "\"); it reads as empty."));
  ExpectNoSecretLogged(capture);
}

}  // namespace
}  // namespace Veltor::NewUI
