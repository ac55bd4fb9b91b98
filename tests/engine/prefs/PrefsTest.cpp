/*
 * Exercises the static Prefs calls over PrefStore: which path they pick from the environment, that
 * the first write opens a store, and that closing or switching stores saves what was set. The
 * storing tests write through Prefs, then reopen the file with PrefStore to see what reached the
 * disk. The open store is shared state of the whole process, so the fixture closes it after each
 * test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "PrefsTestData.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

using test_support::TempDir;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    // Undone newest first: a name set several times, as XDG_DATA_HOME is below, ends with the
    // value its first Set saved.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }
  void Set(const std::string& name, const char* value) {
    const char* old = getenv(name.c_str());
    // Copied at once, since setenv may invalidate the pointer getenv returned. nullopt marks a
    // name that was unset, as distinct from one set to empty text.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PrefsTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so an open store is closed while dir_ and the test's
  // environment still stand.
  void TearDown() override { Prefs::Close(); }
  ScopedEnv env_;
  TempDir dir_;
};

TEST_F(PrefsTest, DefaultPathFollowsTheEnvironment) {
  env_.Set("LINEGAME_DATA_DIR", "/data/dir");
  env_.Set("XDG_DATA_HOME", "/xdg");
  env_.Set("HOME", "/home/player");
  EXPECT_EQ(Prefs::DefaultPath(), "/data/dir/prefs.db");
  env_.Set("LINEGAME_DATA_DIR", nullptr);
  EXPECT_EQ(Prefs::DefaultPath(), "/xdg/linegame/prefs.db");
  env_.Set("XDG_DATA_HOME", "relative/xdg");  // ignored: must be absolute
  EXPECT_EQ(Prefs::DefaultPath(), "/home/player/.local/share/linegame/prefs.db");
  env_.Set("XDG_DATA_HOME", "");
  EXPECT_EQ(Prefs::DefaultPath(), "/home/player/.local/share/linegame/prefs.db");
  env_.Set("HOME", nullptr);
  EXPECT_EQ(Prefs::DefaultPath(), "");
}

TEST_F(PrefsTest, OpensLazilyAtTheDefaultPathAndCreatesFolders) {
  const std::string dataDir = dir_.File("nested/data");
  env_.Set("LINEGAME_DATA_DIR", dataDir.c_str());
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsOpen());
  Prefs::SetInt("VELTOR:GAME_VIDEO_QUALITY", 2);
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::Store().Path(), dataDir + "/prefs.db");
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/prefs.db"));
  EXPECT_TRUE(Prefs::Save());
  Prefs::Close();
  EXPECT_EQ(PrefStore::Open(dataDir + "/prefs.db")->GetInt("VELTOR:GAME_VIDEO_QUALITY"), 2);
}

TEST_F(PrefsTest, CloseSavesAndOpenSwitchesStores) {
  const std::string first = dir_.File("first.db");
  const std::string second = dir_.File("second.db");
  Prefs::Open(first);
  Prefs::SetFloat("VELTOR:GAME_MUSIC_DELAY", -0.25f);
  // A lone surrogate has no valid UTF-8 form, so this shows that text survives as raw UTF-16
  // units.
  Prefs::SetString("s", u"\xD800");
  Prefs::SetStringUtf8("u", "\xC3\xA9");
  EXPECT_EQ(Prefs::KindOf("s"), PrefKind::String);
  Prefs::Open(second);  // closes and saves the first
  EXPECT_FALSE(Prefs::HasKey("s"));
  Prefs::SetInt("only second", 1);
  Prefs::DeleteKey("only second");
  Prefs::SetInt("kept", 1);
  Prefs::Close();

  auto a = PrefStore::Open(first);
  EXPECT_EQ(a->GetFloat("VELTOR:GAME_MUSIC_DELAY"), -0.25f);
  EXPECT_EQ(a->GetString("s"), std::u16string(1, u'\xD800'));
  EXPECT_EQ(a->GetStringUtf8("u"), "\xC3\xA9");
  auto b = PrefStore::Open(second);
  // The key deleted before the save must not reach the file.
  EXPECT_EQ(b->Keys(), (std::vector<PrefEntry>{{"kept", PrefKind::Int}}));

  Prefs::Open(second);
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::Keys().empty());
  EXPECT_EQ(Prefs::GetInt("kept", -1), -1);
}

}  // namespace
}  // namespace engine
