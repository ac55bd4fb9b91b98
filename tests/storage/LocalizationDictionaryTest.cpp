// The shipped dictionaries against each other and against every key the game asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "storage/GameDictionary.h"
#include "storage/Language.h"

namespace {

namespace fs = std::filesystem;
using Veltor::NewUI::GameDictionary;

// Paths below are built from this compile-time root, so these tests read the source tree itself at
// run time and need it present on the machine.
const fs::path kRoot = LINEGAME_SOURCE_DIR;

// Binary mode hands over the bytes unchanged, including carriage returns and a byte order mark. A
// file that cannot be opened gives an empty string without an error, so a missing dictionary shows
// up later as missing keys.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A key with the places that use it, for the failure message.
using KeyUses = std::map<std::string, std::set<std::string>>;

struct Parsed {
  GameDictionary::ParseResult result;
  int warnings = 0;
};

// The language name serves twice: as the file's stem and as the label the parser puts in its
// messages. The capture has to exist before Parse runs, or the warnings counted afterwards would
// be lost.
Parsed ParseShipped(Veltor::NewUI::Language language) {
  const std::string name = Veltor::NewUI::LanguageName(language);
  engine::LogCapture log;
  Parsed p{GameDictionary::Parse(ReadFile(kRoot / "assets/Dictionary" / (name + ".txt")), name), 0};
  p.warnings = log.Count(engine::LogLevel::Warning);
  return p;
}

bool IsSourceFile(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".cpp" || ext == ".h";
}

// Literal keys in the game's code: handed to the lookups, or key-like texts ("gameplay.pause") whose
// first part names a family of keys the dictionaries have, wherever they are passed.
KeyUses KeysInCode(const std::set<std::string>& families) {
  // Finds a lookup whose sole argument is one literal: GetText("a.b") matches, while
  // GetText(prefix + "b") does not, so composed keys are not checked here.
  static const std::regex call(R"re((?:GetText|GetValue)\s*\(\s*"([^"]*)"\s*\))re");
  // The quotes are part of the pattern, so the whole literal must look like a key.
  // "gameplay.pause" gives the groups "gameplay" and ".pause"; an upper-case letter anywhere
  // prevents a match.
  static const std::regex keyLike(R"re("([a-z]+)((?:\.[a-z0-9_]+)+)")re");
  KeyUses uses;
  for (const char* folder : {"app", "gameplay", "music", "online", "presentation", "storage", "ui", "levels"}) {
    // The directory iterator throws on a path that does not exist, so an absent folder is passed
    // over first.
    if (!fs::exists(kRoot / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
      if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
      const std::string text = ReadFile(entry.path());
      const std::string where = fs::relative(entry.path(), kRoot).string();
      // A literal handed straight to a lookup counts whatever its family. The looser pattern in
      // the next loop also fits texts such as file names, which is why that one is filtered by
      // family.
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) uses[(*it)[1]].insert(where);
      for (std::sregex_iterator it(text.begin(), text.end(), keyLike), end; it != end; ++it)
        if (families.count((*it)[1])) uses[(*it)[1].str() + (*it)[2].str()].insert(where);
    }
  }
  return uses;
}

// Keys that authored components look up: text entries, 3D texts, message windows and key lists.
void CollectDocumentKeys(const nlohmann::json& j, const std::string& where, KeyUses& uses) {
  // The file name is passed down unchanged, so a key found at any depth is reported against its
  // document.
  if (j.is_array()) {
    for (const auto& item : j) CollectDocumentKeys(item, where, uses);
    return;
  }
  if (!j.is_object()) return;
  // Key fields count just on objects that name their type as a string. Other objects are still
  // searched below for components nested in them.
  if (j.contains("type") && j["type"].is_string()) {
    const std::string type = j["type"];
    for (const auto& [field, value] : j.items()) {
      // The suffixes are case-sensitive: "levelTitleKey" ends with "TitleKey" and is taken, but a
      // field called plain "titleKey" is not.
      const bool keyField = field == "key" || field == "messageKey" || field == "nameKey" ||
                            field.ends_with("MessageKey") || field.ends_with("LevelKey") ||
                            field.ends_with("TextKey") || field.ends_with("TitleKey") ||
                            field.ends_with("DescriptionKey");
      const bool keyList = field.ends_with("TextKeys") || field == "keys";
      // An empty single key is treated as not set and asks nothing of the dictionary. Entries of a
      // key list have no such exception.
      if (keyField && value.is_string() && !value.get<std::string>().empty())
        uses[value.get<std::string>()].insert(where + " (" + type + "." + field + ")");
      if (keyList && value.is_array())
        for (const auto& k : value)
          if (k.is_string()) uses[k.get<std::string>()].insert(where + " (" + type + "." + field + ")");
    }
    // The entries of "texts" need no type of their own, so the field scan above would miss their
    // keys.
    if (type == "GameLanguageTextController" && j.contains("texts") && j["texts"].is_array())
      for (const auto& entry : j["texts"])
        if (entry.is_object() && entry.contains("key") && entry["key"].is_string())
          uses[entry["key"].get<std::string>()].insert(where + " (GameLanguageTextController)");
  }
  for (const auto& [field, value] : j.items())
    if (value.is_structured()) CollectDocumentKeys(value, where, uses);
}

KeyUses KeysInDocuments() {
  KeyUses uses;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "assets")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !(name.ends_with(".scene.json") || name.ends_with(".prefab.json"))) continue;
    // With exceptions turned off, a malformed document comes back as a discarded value instead of
    // ending the scan.
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
    if (doc.is_discarded()) continue;  // the document tests report unreadable documents
    CollectDocumentKeys(doc, fs::relative(entry.path(), kRoot).string(), uses);
  }
  return uses;
}

// Level titles, and the level achievements named after them.
KeyUses KeysInCatalogue() {
  KeyUses uses;
  // Here parse and at() may throw. A broken catalogue therefore fails the test instead of quietly
  // contributing no keys.
  const nlohmann::json catalogue = nlohmann::json::parse(ReadFile(kRoot / "assets/LevelData.json"));
  for (const auto& level : catalogue.at("levels")) {
    std::string key = level.at("nameKey").get<std::string>();
    // The title is recorded exactly as written, before trimming, so surrounding white space would
    // have to be in the dictionary key too.
    uses[key].insert("assets/LevelData.json (nameKey)");
    key.erase(0, key.find_first_not_of(" \t\r\n"));
    // For a key of white space alone the line above has already emptied the string; npos + 1 then
    // wraps to 0 and the erase does nothing.
    key.erase(key.find_last_not_of(" \t\r\n") + 1);
    // Replaces each "level" and resumes 11 characters on, just past the inserted "achievement":
    // "level.a.level" becomes "achievement.a.achievement".
    for (size_t at = key.find("level"); at != std::string::npos; at = key.find("level", at + 11))
      key.replace(at, 5, "achievement");
    uses[key].insert("assets/LevelData.json (level achievement)");
  }
  return uses;
}

std::string Describe(const std::string& key, const std::set<std::string>& where) {
  std::string s = "\"" + key + "\" used in";
  for (const auto& w : where) s += " " + w;
  return s;
}

TEST(ShippedDictionaryTest, EveryFileReadsCleanlyWithTheEnglishKeysAndNoEmptyValue) {
  const Parsed english = ParseShipped(Veltor::NewUI::Language::en_us);
  // With no English pairs the search for missing keys below would pass without comparing anything.
  ASSERT_GT(english.result.added, 0);
  for (Veltor::NewUI::Language language : Veltor::NewUI::kLanguages) {
    const std::string name = Veltor::NewUI::LanguageName(language);
    SCOPED_TRACE(name);
    const Parsed p = ParseShipped(language);
    EXPECT_EQ(p.warnings, 0) << "lines without \"=\" or repeated keys";
    // Together the two loops compare both ways, so each language must have exactly the English set
    // of keys.
    for (const auto& [key, value] : english.result.pairs)
      EXPECT_TRUE(p.result.pairs.count(key)) << name << " lacks \"" << key << "\"";
    for (const auto& [key, value] : p.result.pairs) {
      EXPECT_TRUE(english.result.pairs.count(key)) << name << " has \"" << key << "\", which English lacks";
      // A value left empty would show its key.
      EXPECT_NE(value, key) << name << ": \"" << key << "\" has no text";
    }
  }
}

TEST(ShippedDictionaryTest, EveryKeyTheGameUsesIsInEnglish) {
  const Parsed english = ParseShipped(Veltor::NewUI::Language::en_us);
  // A family is the text before the first dot, "gameplay" for "gameplay.pause". Keys without a dot
  // add none.
  std::set<std::string> families;
  for (const auto& [key, value] : english.result.pairs)
    if (key.find('.') != std::string::npos) families.insert(key.substr(0, key.find('.')));
  // English alone is enough here, because the test above holds the other languages to the same
  // keys.
  for (const KeyUses& uses : {KeysInCode(families), KeysInDocuments(), KeysInCatalogue()})
    for (const auto& [key, where] : uses) EXPECT_TRUE(english.result.pairs.count(key)) << Describe(key, where);
}

TEST(ShippedDictionaryTest, CountDescriptionsMarkWhereTheNumberGoes) {
  for (Veltor::NewUI::Language language : Veltor::NewUI::kLanguages) {
    const Parsed p = ParseShipped(language);
    for (const char* key : {"achievement.diamond_intro", "achievement.crown_intro"}) {
      auto it = p.result.pairs.find(key);
      // Stops the test when the key is absent, since the next line reads through the iterator.
      ASSERT_NE(it, p.result.pairs.end());
      EXPECT_NE(it->second.find('$'), std::string::npos) << Veltor::NewUI::LanguageName(language) << " " << key;
    }
  }
}

}  // namespace
