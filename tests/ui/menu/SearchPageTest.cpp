// The search page on the real menu scene: rows for every catalogue entry, filtering by typed text in
// English and Chinese titles, a row selecting its level, and rows kept and rewritten on reopening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/menu/SearchPageController.h"

namespace menu_test {
namespace {

using Veltor::NewUI::GameLanguageManager;
using Veltor::NewUI::GameMainUIController;
using Veltor::NewUI::Language;
using Veltor::NewUI::SearchPageController;

// Works on the page object directly instead of through clicks, so a test can read the rows' fields
// and call their methods.
class SearchPageTest : public MenuFixture {
 protected:
  // Builds the rows by calling CreateAllLevels itself. GoogleTest's ASSERT macros cannot be used
  // in a function that returns a value, hence EXPECT and the separate null check.
  SearchPageController* Open() {
    OpenMenu();
    auto* page = engine::FindObjectOfType<SearchPageController>(true);
    EXPECT_NE(page, nullptr);
    if (page) page->CreateAllLevels();
    Run(0.1);
    return page;
  }
  // Gives the name keys of the active rows in list order. Keys stay the same in every language, so
  // the expected lists hold after a language change too.
  static std::vector<std::string> Shown(const SearchPageController& page) {
    std::vector<std::string> keys;
    for (const auto& row : page.Levels)
      if (row && row->GetGameObject()->ActiveSelf()) keys.push_back(row->NameKey);
    return keys;
  }
  static void Type(SearchPageController& page, const std::string& text) {
    page.searchField->SetText(text);  // the field's change calls OnSearch
    // Three frames at 1/60 s let the change settle before the rows are read.
    Run(0.05);
  }
};

using Keys = std::vector<std::string>;

TEST_F(SearchPageTest, RowsFollowTheCatalogueWithNumbersTitlesAndColours) {
  SearchPageController* page = Open();
  ASSERT_EQ(static_cast<int>(page->Levels.size()), LevelCount());
  for (int i = 0; i < LevelCount(); ++i) {
    // The catalogue is keyed from 0, and a row's position, its LevelIndex and its key must agree;
    // only the number shown to the player starts at 1.
    const auto& level = Veltor::NewUI::LevelDataStorage::LevelDictionary.at(i);
    const auto& row = page->Levels[i];
    SCOPED_TRACE(level.nameKey);
    EXPECT_EQ(row->LevelIndex, i);
    EXPECT_EQ(row->indexText->text, std::to_string(i + 1));
    EXPECT_EQ(row->titleText->text, GameLanguageManager::GetText(level.nameKey));
    // Number and title are joined without a space, as in "1Neon Drift", so a search can run across
    // both.
    EXPECT_EQ(row->SearchName, std::to_string(i + 1) + GameLanguageManager::GetText(level.nameKey));
    EXPECT_EQ(row->outerCircle->color, level.themeColor);
    EXPECT_EQ(row->innerCircle->color, level.DarkThemeColor());
    EXPECT_EQ(row->banner->ActiveSelf(), !level.banner.empty());
  }
  // The template itself stays hidden and is not a row.
  EXPECT_FALSE(page->templateMobile->ActiveSelf());
}

TEST_F(SearchPageTest, TypedTextFiltersTheRowsInEnglish) {
  SearchPageController* page = Open();
  struct Case {
    const char* typed;
    Keys shown;
  };
  // The typed text is trimmed and compared without regard to case, and it may match anywhere in
  // number plus title. "4test" is found in "4Test Track", while "r" misses only Tidal Glow.
  const Case cases[] = {
      {"", {"Level1", "Level2", "Level3", "TestLevel"}},
      {"neon", {"Level1"}},
      {"  TIDAL glow ", {"Level2"}},
      {"r", {"Level1", "Level3", "TestLevel"}},  // Drift, Ember Rush, Test Track
      {"2", {"Level2"}},                         // the number is searched too
      {"4test", {"TestLevel"}},
      {"nothing like this", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    Type(*page, c.typed);
    EXPECT_EQ(Shown(*page), c.shown);
  }
}

TEST_F(SearchPageTest, TypedTextFiltersTheRowsInChineseAfterTheLanguageChanges) {
  SearchPageController* page = Open();
  // The rows already exist at this point and CreateAllLevels is not called again, so they have to
  // take the new titles, and the new search texts, from the change itself.
  GameLanguageManager::SetCurrentLanguage(Language::zh_cn);
  Run(0.05);
  EXPECT_EQ(page->Levels[1]->titleText->text, GameLanguageManager::GetText("Level2"));
  // The check above ties the row to the text table; this literal shows that the table really
  // answers in Chinese.
  EXPECT_EQ(page->Levels[1]->titleText->text, "潮汐微光");
  Type(*page, "潮汐");
  EXPECT_EQ(Shown(*page), (Keys{"Level2"}));
  Type(*page, "测试");
  EXPECT_EQ(Shown(*page), (Keys{"TestLevel"}));
  // The English title no longer matches.
  Type(*page, "neon");
  EXPECT_EQ(Shown(*page), Keys{});
  // The placeholder is one of the titles in the new language.
  const std::string placeholder = page->placeholder->text;
  // The test does not fix which title is used as the placeholder, only that it comes from the
  // current list.
  EXPECT_NE(std::find(page->LevelTitles.begin(), page->LevelTitles.end(), placeholder), page->LevelTitles.end());
  EXPECT_EQ(page->LevelTitles[0], "霓虹漂流");
}

TEST_F(SearchPageTest, ARowSelectsItsLevelInTheMenu) {
  SearchPageController* page = Open();
  Type(*page, "ember");
  ASSERT_EQ(Shown(*page), (Keys{"Level3"}));
  // Level3 has the zero-based index 2, which is both its place in Levels and the value expected in
  // CurrentIndex.
  page->Levels[2]->GoToLevel();
  Run(0.05);
  EXPECT_EQ(GameMainUIController::CurrentIndex, 2);
  EXPECT_EQ(GameMainUIController::Instance()->levelTitle->text, GameLanguageManager::GetText("Level3"));
}

TEST_F(SearchPageTest, OpeningAgainKeepsTheRowsClearsTheFieldAndScrollsToTheTop) {
  SearchPageController* page = Open();
  // A copy of the row references, compared by pointer further down to prove that reopening reuses
  // the same objects.
  const auto first = page->Levels;
  Type(*page, "neon");
  auto* holder = page->holder->GetGameObject()->GetComponent<engine::RectTransform>();
  // Moves the list away from the top, since otherwise the check for position 0 would pass without
  // any reset.
  holder->anchoredPosition = {0, 240};
  page->CreateAllLevels();
  Run(0.05);
  EXPECT_EQ(page->Levels.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(page->Levels[i].Get(), first[i].Get());
  // Equal counts show that no second set of rows was added under the holder.
  EXPECT_EQ(page->holder->Children().size(), first.size());
  EXPECT_EQ(page->searchField->text, "");
  EXPECT_EQ(holder->anchoredPosition, engine::Vector2(0, 0));
  // The filter "neon" had left one row; with the field cleared all of them must be active again.
  EXPECT_EQ(Shown(*page).size(), first.size());
}

TEST_F(SearchPageTest, ABannerIsShownAtSixtyThreeHundredthsOfItsSize) {
  // Open is not used here because it builds the rows at once, and the banner has to be in the
  // catalogue before that.
  OpenMenu();
  auto& level = Veltor::NewUI::LevelDataStorage::LevelDictionary.at(0);
  level.banner = "Textures/Menu/Panel";
  level.bannerSize = {200, 100};
  auto* page = engine::FindObjectOfType<SearchPageController>(true);
  ASSERT_NE(page, nullptr);
  page->CreateAllLevels();
  ASSERT_FALSE(page->Levels.empty());
  const auto& banner = page->Levels[0]->banner;
  EXPECT_TRUE(banner->ActiveSelf());
  const auto size = banner->GetComponent<engine::RectTransform>()->sizeDelta;
  // 200 x 0.63 = 126 and 100 x 0.63 = 63.
  EXPECT_NEAR(size.x, 126, 1e-3);
  EXPECT_NEAR(size.y, 63, 1e-3);
  EXPECT_NE(banner->GetComponent<engine::Image>()->sprite, nullptr);
  // The second level was given no banner, so its row keeps the banner object hidden.
  EXPECT_FALSE(page->Levels[1]->banner->ActiveSelf());
}

TEST(SearchText, IsTrimmedAndLowerCasedInEveryScript) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Lowering ASCII letters alone would not pass: Cyrillic and Vietnamese capitals must change as
  // well, and the full-width space U+3000 is trimmed like a blank or a tab.
  const Case cases[] = {{"  Neon DRIFT  ", "neon drift"},
                        {"\t潮汐微光\n", "潮汐微光"},
                        {"ПОШУК РІВНЯ", "пошук рівня"},
                        {"TÌM MÀN CHƠI", "tìm màn chơi"},
                        {"ĐƯỜNG", "đường"},
                        {"\u3000全角\u3000", "全角"},
                        {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(SearchPageController::Normalize(c.in), c.out) << c.in;
  EXPECT_TRUE(SearchPageController::Matches("3Ember Rush", " RUSH"));
  EXPECT_TRUE(SearchPageController::Matches("12Рівень", "рівень"));
  // The number is part of the searched text, but "1Neon" contains no 2.
  EXPECT_FALSE(SearchPageController::Matches("1Neon", "2"));
}

}  // namespace
}  // namespace menu_test
