/*
 * Drives the game's language choice from first start to text lookup, using six tiny dictionaries
 * in a scratch asset folder and a clean preference store. Each test sets up the inputs of
 * start-up, which are the locale variables, the stored language and the initialized marker, and
 * then makes a first call that triggers loading. Results are checked through the returned texts,
 * the raw preference values and the captured log. The manager's state is static, so the fixture
 * resets it before and after each test. Further tests cover the font chosen per language and the
 * mapping from locale variables to a system language.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "../support/ScratchAssets.h"
#include "StorageFixture.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "storage/SystemLocale.h"

namespace {

using Veltor::NewUI::FunctionHelper;
using Veltor::NewUI::GameDictionary;
using Veltor::NewUI::GameLanguageManager;
using Veltor::NewUI::Language;
using Veltor::NewUI::SystemLanguage;
using Veltor::NewUI::SystemLocale;

// The tests read the store directly under these raw keys, with -1 as the fallback, so an absent
// entry can be told from a stored 0.
constexpr const char* kDefaultKey = "VELTOR:GAME_DEFAULT_LANGUAGE";
constexpr const char* kInitializedKey = "VELTOR:GAME_LANGUAGE_INITIALIZED";
// LocaleEnvironment pairs its saved values with these names by position.
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one test and gives the old values back.
class LocaleEnvironment {
 public:
  // Clears the variables so that the machine's own locale cannot decide a test. Each old value is
  // copied into a string before unsetenv, which may invalidate the pointer getenv returned.
  LocaleEnvironment() {
    for (const char* v : kLocaleVariables) {
      const char* old = getenv(v);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
  }
  // A variable that was not set is removed again rather than set to an empty text, so both states
  // come back as they were.
  ~LocaleEnvironment() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kLocaleVariables[i]);
    }
  }
  void Set(const char* variable, const char* value) const { setenv(variable, value, 1); }

 private:
  std::vector<std::optional<std::string>> saved_;
};

// Six small dictionaries; "only.english" is in the English file alone.
class LocalizationManagerTest : public storage_test::StorageFixture {
 protected:
  // Reset comes before anything is looked up, so the first call in a test goes through start-up.
  // The scratch folder carries the test's name, which keeps tests apart.
  void SetUp() override {
    StorageFixture::SetUp();
    GameLanguageManager::Reset();
    assets_.Open(std::string("localization_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                 {"Dictionary"});
    WriteDictionaries();
  }
  // Undoes SetUp in reverse order, and drops the loaded language so that the next test does not
  // inherit it.
  void TearDown() override {
    GameLanguageManager::Reset();
    assets_.Close();
    StorageFixture::TearDown();
  }
  // The index document maps each language name to a path without extension, such as
  // "Dictionary/vi_vn", while the text itself is written to a .txt file.
  void WriteDictionaries() {
    std::string document = "{";
    for (Language l : Veltor::NewUI::kLanguages) {
      const std::string name = Veltor::NewUI::LanguageName(l);
      // The document starts as a lone brace of size 1, so the first entry gets no comma and the
      // later ones do.
      document += std::string(document.size() > 1 ? ", " : "") + "\"" + name + "\": \"Dictionary/" + name + "\"";
      // Splitting at line feeds gives three pieces: the comment, the hello pair and an empty piece
      // after the last line feed. English has one more pair, so it counts four lines with two
      // skipped.
      std::string text = "// " + name + "\nhello=hello in " + name + "\n";
      if (l == Language::en_us) text += "only.english=English only\n";
      assets_.Write("Dictionary/" + name + ".txt", text);
    }
    assets_.Write("Dictionary.dictionary.json", document + "}");
  }

  // Built with the fixture object, so the locale variables are already clear when SetUp runs; they
  // are restored after TearDown.
  LocaleEnvironment locale_;
  test_support::ScratchAssets assets_;
};

TEST_F(LocalizationManagerTest, FirstStartOnAMappedSystemLanguageStoresItAndLogs) {
  locale_.Set("LANG", "vi_VN.UTF-8");
  engine::LogCapture log;
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::vi_vn);
  // Vietnamese is stored by its enum number, 3, next to a marker that the system has been asked.
  EXPECT_EQ(engine::Prefs::GetInt(kDefaultKey, -1), 3);
  EXPECT_EQ(engine::Prefs::GetInt(kInitializedKey, -1), 1);
  EXPECT_TRUE(log.Contains("[GameLanguageManager] Initialized language by system. The system language is vi_vn."));
  // This lookup reuses the loaded dictionary. A reload here would raise the count checked below to
  // three.
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in vi_vn");
  // Parsed twice (once while storing, once by the start-up), as the start-up is described.
  EXPECT_EQ(log.CountOf("Loaded vi_vn. The dictionary now contains 1 key value pairs."), 2);
}

TEST_F(LocalizationManagerTest, FirstStartOnAnUnmappedSystemLanguageIsEnglish) {
  // French is none of the game's languages, so start-up falls back to English and stores 0.
  locale_.Set("LANG", "fr_FR.UTF-8");
  engine::LogCapture log;
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::en_us);
  EXPECT_EQ(engine::Prefs::GetInt(kDefaultKey, -1), 0);
  // The marker belongs to a successful match with the system language, so the fallback leaves it
  // unset.
  EXPECT_FALSE(engine::Prefs::HasKey(kInitializedKey));
  EXPECT_TRUE(log.Contains("[GameLanguageManager] Language key doesn't exist. Initialized as English."));
  // The skipped lines are the comment and the empty piece at the end; the added pairs are "hello"
  // and "only.english".
  EXPECT_TRUE(log.Contains("Skipped 2 lines. Added 2 pairs. Total: 4 lines."));
}

TEST_F(LocalizationManagerTest, StoredLanguageWinsOverTheSystem) {
  locale_.Set("LANG", "vi_VN.UTF-8");
  // 5 is Ukrainian. LANG names a different language, so the result shows which source was used.
  engine::Prefs::SetInt(kDefaultKey, 5);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::uk_ua);
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in uk_ua");
  EXPECT_FALSE(engine::Prefs::HasKey(kInitializedKey));
}

TEST_F(LocalizationManagerTest, InitializedMarkerKeepsTheSystemFromBeingAskedAgain) {
  locale_.Set("LANG", "vi_VN.UTF-8");
  // The marker alone, without a stored language, gives English by default. Nothing is written to
  // the store and no initialization is logged.
  engine::Prefs::SetInt(kInitializedKey, 1);
  engine::LogCapture log;
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::en_us);
  EXPECT_FALSE(engine::Prefs::HasKey(kDefaultKey));
  EXPECT_FALSE(log.ContainsSubstring("Initialized"));
}

TEST_F(LocalizationManagerTest, StoredLanguageOutsideTheListReadsTheEnglishFile) {
  // The languages are numbered 0 to 5, so these are the first value above, the first below and the
  // largest int.
  for (int stored : {6, -1, 2147483647}) {
    SCOPED_TRACE(stored);
    // Starts each pass afresh, so that start-up reads the value stored next.
    GameLanguageManager::Reset();
    engine::Prefs::SetInt(kDefaultKey, stored);
    // The raw number is handed back unchanged; just the choice of file falls back to English.
    // Callers can therefore receive a Language that has no enumerator.
    EXPECT_EQ(static_cast<int>(GameLanguageManager::CurrentLanguage()), stored);
    EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in en_us");
  }
}

TEST_F(LocalizationManagerTest, KeyOnlyInEnglishIsNullInAnotherLanguage) {
  engine::Prefs::SetInt(kDefaultKey, 0);
  EXPECT_EQ(GameLanguageManager::GetText("only.english"), "English only");
  GameLanguageManager::SetCurrentLanguage(Language::zh_cn);
  // A missing key gives the text "null" and does not fall back to English.
  EXPECT_EQ(GameLanguageManager::GetText("only.english"), "null");
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in zh_cn");
}

TEST_F(LocalizationManagerTest, FirstUseBeingAChangeKeepsTheChange) {
  engine::Prefs::SetInt(kDefaultKey, 0);
  // No lookup has happened yet, so start-up and the change meet in this call. The stored 0 must
  // not win over the requested language.
  GameLanguageManager::SetCurrentLanguage(Language::zh_tw);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::zh_tw);
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in zh_tw");
  EXPECT_EQ(engine::Prefs::GetInt(kDefaultKey, -1), 2);
}

TEST_F(LocalizationManagerTest, ChangeStoresNotifiesOnceAndReloads) {
  engine::Prefs::SetInt(kDefaultKey, 0);
  (void)GameLanguageManager::CurrentLanguage();
  std::vector<Language> heard;
  // The event is static and the lambda refers to a local vector, so the listener has to be removed
  // before the test ends.
  const engine::EventToken token = GameLanguageManager::onLanguageChanged.Add([&](Language l) {
    heard.push_back(l);
    // Listeners read the new texts already.
    EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in zh_tw");
  });
  GameLanguageManager::SetCurrentLanguage(Language::zh_tw);
  GameLanguageManager::onLanguageChanged.Remove(token);
  // Comparing the whole vector also proves that the listener was called exactly once.
  EXPECT_EQ(heard, std::vector<Language>{Language::zh_tw});
  EXPECT_EQ(engine::Prefs::GetInt(kDefaultKey, -1), 2);
}

TEST_F(LocalizationManagerTest, UnreadableLineIsReportedWithItsFileAndTheRestLoads) {
  engine::Prefs::SetInt(kDefaultKey, 4);
  // Replaces the fixture's Indonesian file before anything has been loaded, so the first lookup
  // parses this text.
  assets_.Write("Dictionary/id_id.txt", "hello=halo\nbroken line\nhello=lagi\nbye=dah\n");
  engine::LogCapture log;
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "halo");
  EXPECT_EQ(GameLanguageManager::GetText("bye"), "dah");
  EXPECT_TRUE(log.Contains("[GameDictionary] Dictionary/id_id.txt: line 2: no \"=\" in the line; skipped"));
  // Three skipped are the line without "=", the repeated key and the empty piece at the end. With
  // the two pairs that makes five.
  EXPECT_TRUE(log.Contains("Skipped 3 lines. Added 2 pairs. Total: 5 lines."));
}

TEST_F(LocalizationManagerTest, MissingDictionaryLogsAndEveryLookupIsNull) {
  engine::Prefs::SetInt(kDefaultKey, 0);
  // Removes just the index; the six texts stay on disk but can no longer be found through it.
  std::filesystem::remove(assets_.Dir() / "Dictionary.dictionary.json");
  engine::LogCapture log;
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "null");
  EXPECT_TRUE(log.Contains("[GameLanguageManager] Unable to find dictionary!"));
}

TEST_F(LocalizationManagerTest, UnreadableDictionaryDocumentIsRefusedNamingTheFile) {
  // The message is compared as a part of a log line, so a case may give just the start of a
  // message whose ending comes from the JSON reader.
  struct Broken {
    const char* name;
    const char* document;
    const char* message;
  };
  // Column 11 in the overflow case is where 1e400 begins, after the ten characters of {"en_us":
  // and a space. The missing-text case names all six languages and points five at a file that
  // exists, so "zh_tw" is the one fault to report. In the last case "zh_cn" is the first absent
  // language, and it is the one named.
  const Broken cases[] = {
      {"NotJson", "{\"en_us\": ", "[GameDictionary] Dictionary.dictionary.json: "},
      // Found by fuzzing: a number no double holds threw out of the reader.
      {"NumberOverflow", "{\"en_us\": 1e400}",
       "[GameDictionary] Dictionary.dictionary.json: invalid JSON at line 1, column 11: number overflow parsing "
       "'1e400'"},
      {"UnknownLanguage", "{\"fr_fr\": \"Dictionary/en_us\"}",
       "[GameDictionary] Dictionary.dictionary.json: unknown field \"fr_fr\""},
      {"NotAPath", "{\"en_us\": [\"Dictionary/en_us\"]}",
       "[GameDictionary] Dictionary.dictionary.json: field \"en_us\": expected a string, got a list"},
      {"MissingText",
       "{\"en_us\": \"Dictionary/en_us\", \"zh_cn\": \"Dictionary/en_us\", \"zh_tw\": \"Dictionary/none\", "
       "\"vi_vn\": \"Dictionary/en_us\", \"id_id\": \"Dictionary/en_us\", \"uk_ua\": \"Dictionary/en_us\"}",
       "[GameDictionary] Dictionary.dictionary.json: field \"zh_tw\": the text \"Dictionary/none\" cannot be loaded"},
      {"LanguageLeftOut", "{\"en_us\": \"Dictionary/en_us\"}",
       "[GameDictionary] Dictionary.dictionary.json: missing field \"zh_cn\""},
  };
  engine::Prefs::SetInt(kDefaultKey, 0);
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    GameLanguageManager::Reset();
    // Without this a document loaded in an earlier pass could be used in place of the one written
    // next.
    engine::Resources::ClearCache();
    assets_.Write("Dictionary.dictionary.json", c.document);
    engine::LogCapture log;
    // This lookup triggers the loading, so it has to come before the log is examined.
    EXPECT_EQ(GameLanguageManager::GetText("hello"), "null");
    EXPECT_TRUE(log.ContainsSubstring(c.message));
    EXPECT_TRUE(log.Contains("[GameLanguageManager] Unable to find dictionary!"));
  }
}

TEST_F(LocalizationManagerTest, RunLanguageIsUsedButNotStored) {
  locale_.Set("LANG", "vi_VN.UTF-8");
  // The stored language and the system both say Vietnamese, so a Chinese text can come from the
  // run language alone.
  engine::Prefs::SetInt(kDefaultKey, 3);
  GameLanguageManager::SetRunLanguage(Language::zh_tw);
  EXPECT_EQ(GameLanguageManager::CurrentLanguage(), Language::zh_tw);
  EXPECT_EQ(GameLanguageManager::GetText("hello"), "hello in zh_tw");
  // The run language leaves the earlier stored 3 untouched.
  EXPECT_EQ(engine::Prefs::GetInt(kDefaultKey, -1), 3);
  EXPECT_FALSE(engine::Prefs::HasKey(kInitializedKey));
  // A choice the player makes during the run is theirs to keep.
  GameLanguageManager::SetCurrentLanguage(Language::id_id);
  EXPECT_EQ(engine::Prefs::GetInt(kDefaultKey, -1), 4);
}

TEST_F(LocalizationManagerTest, FontsFollowTheLanguageFamily) {
  using Veltor::NewUI::FontStyle;
  // The expected font is held as a function, not called until after the scratch folder is closed,
  // so that both sides load from the real assets. Traditional Chinese has its own three fonts; the
  // other languages listed, unspecified included, share the general ones.
  const struct {
    Language language;
    FontStyle style;
    std::shared_ptr<engine::Font> (*expected)();
  } cases[] = {
      {Language::zh_tw, FontStyle::Thin, &FunctionHelper::TaiwanThin},
      {Language::zh_tw, FontStyle::Medium, &FunctionHelper::TaiwanMedium},
      {Language::zh_tw, FontStyle::Bold, &FunctionHelper::TaiwanBold},
      {Language::zh_cn, FontStyle::Thin, &FunctionHelper::GeneralThin},
      {Language::zh_cn, FontStyle::Medium, &FunctionHelper::GeneralMedium},
      {Language::uk_ua, FontStyle::Bold, &FunctionHelper::GeneralBold},
      {Language::unspecified, FontStyle::Medium, &FunctionHelper::GeneralMedium},
  };
  // TearDown closes the folder again, so Close has to accept a second call.
  assets_.Close();  // the real font table
  for (const auto& c : cases) {
    SCOPED_TRACE(Veltor::NewUI::LanguageName(c.language) + " " + std::to_string(static_cast<int>(c.style)));
    const auto font = FunctionHelper::GetCurrentLanguageFont(c.language, c.style);
    // Two null fonts would compare equal in the next check, so null is ruled out first.
    ASSERT_NE(font, nullptr);
    // Compares shared pointers: both calls must return the same font object, not merely an equal
    // one.
    EXPECT_EQ(font, c.expected());
  }
  // A style number that matches no font gives null rather than some default.
  EXPECT_EQ(FunctionHelper::GetCurrentLanguageFont(Language::en_us, static_cast<FontStyle>(3)), nullptr);
}

// A null pointer means the variable is not set, while an empty text means it is set to nothing;
// the cases need both.
struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  SystemLanguage expected;
};

TEST(SystemLocaleTest, MapsTheFirstSetLocaleVariable) {
  // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty variable counts as unset:
  // with "", "zh_TW" and "fr_FR" the answer is Traditional Chinese. The language part is matched
  // whole, so "ukr" is not taken for "uk". Encoding and modifier suffixes are ignored, and no
  // locale at all means English.
  const LocaleCase cases[] = {
      {nullptr, nullptr, "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {nullptr, nullptr, "zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {nullptr, nullptr, "zh_SG", SystemLanguage::ChineseSimplified},
      {nullptr, nullptr, "zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {nullptr, nullptr, "zh_MO", SystemLanguage::ChineseTraditional},
      {nullptr, nullptr, "zh", SystemLanguage::Chinese},
      {nullptr, nullptr, "uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {nullptr, nullptr, "vi", SystemLanguage::Vietnamese},
      {nullptr, nullptr, "id_ID.UTF-8", SystemLanguage::Indonesian},
      {nullptr, nullptr, "in_ID", SystemLanguage::Indonesian},
      {nullptr, nullptr, "en_GB.UTF-8@euro", SystemLanguage::English},
      {nullptr, nullptr, "C", SystemLanguage::English},
      {nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
      {nullptr, nullptr, "POSIX", SystemLanguage::English},
      {nullptr, nullptr, nullptr, SystemLanguage::English},
      {nullptr, nullptr, "fr_FR.UTF-8", SystemLanguage::Other},
      {nullptr, nullptr, "ukr", SystemLanguage::Other},
      {"vi_VN", "zh_TW", "fr_FR", SystemLanguage::Vietnamese},
      {"", "zh_TW", "fr_FR", SystemLanguage::ChineseTraditional},
      {nullptr, "", "uk_UA", SystemLanguage::Ukrainian},
  };
  for (const LocaleCase& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                 (c.lang ? c.lang : "-"));
    // Created anew in each pass, so no variable from the previous case remains set.
    LocaleEnvironment env;
    if (c.lcAll) env.Set("LC_ALL", c.lcAll);
    if (c.lcMessages) env.Set("LC_MESSAGES", c.lcMessages);
    if (c.lang) env.Set("LANG", c.lang);
    EXPECT_EQ(SystemLocale::Current(), c.expected);
  }
}

TEST(SystemLocaleTest, OnlyChineseWithAScriptIsMapped) {
  // "zh" alone does not say which script is meant, so it stays unspecified and is not guessed as
  // either Chinese dictionary.
  EXPECT_EQ(GameLanguageManager::SystemLanguageToLanguage(SystemLanguage::Chinese), Language::unspecified);
  EXPECT_EQ(GameLanguageManager::SystemLanguageToLanguage(SystemLanguage::Other), Language::unspecified);
  EXPECT_EQ(GameLanguageManager::SystemLanguageToLanguage(SystemLanguage::ChineseTraditional), Language::zh_tw);
}

}  // namespace
