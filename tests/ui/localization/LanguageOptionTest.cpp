// The game's --language option: one run in the chosen language, nothing stored; a code that is no
// language stops the game before it starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "../../support/TempDir.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Runs the game through the shell with its data directory set to the test's own, and collects both
// output streams in out.txt there. The result is the exit code, or -1 when the command did not end
// by a normal exit.
int RunGame(const test_support::TempDir& dir, const std::string& args) {
  const std::string cmd = "LINEGAME_DATA_DIR=" + dir.Path().string() + " " + LINEGAME_EXE + " " + args + " > " +
                          dir.File("out.txt") + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison or search in the caller.
std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LanguageOptionTest, ShowsTheRunInTheLanguageAndStoresNothing) {
  const test_support::TempDir dir("language-option");
  ASSERT_EQ(RunGame(dir, "--headless --scene UiGallery --language zh_tw --frames 3 --ui-dump " + dir.File("ui.json")),
            0);
  const nlohmann::json dump = nlohmann::json::parse(Read(dir.File("ui.json")));
  // Stays empty when no element has that path, which then fails the comparison.
  std::string title;
  for (const auto& e : dump["elements"])
    if (e["path"] == "Canvas/Title") title = e["text"];
  EXPECT_EQ(title, "介面展示");
  std::string error;
  const auto store = engine::PrefStore::OpenReadOnly(dir.File("prefs.db"), error);
  // The store must open for the two checks below to mean anything: absent keys prove nothing
  // without a store to look in.
  ASSERT_TRUE(store) << error;
  EXPECT_FALSE(store->HasKey("VELTOR:GAME_DEFAULT_LANGUAGE"));
  EXPECT_FALSE(store->HasKey("VELTOR:GAME_LANGUAGE_INITIALIZED"));
}

TEST(LanguageOptionTest, UnknownCodeExitsWithUsageError) {
  // A code must match by name and exact case: a language not on the list, a known one in capitals,
  // a word that stands for no choice and a bare number are each refused.
  for (const char* code : {"fr_fr", "ZH_TW", "unspecified", "2"}) {
    SCOPED_TRACE(code);
    const test_support::TempDir dir("language-option");
    EXPECT_EQ(RunGame(dir, std::string("--headless --frames 1 --language ") + code), 2);
    EXPECT_NE(Read(dir.File("out.txt")).find("--language takes en_us, zh_cn, zh_tw, vi_vn, id_id or uk_ua"),
              std::string::npos);
  }
}

}  // namespace
