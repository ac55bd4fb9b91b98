/*
 * Builds the search page's rows from the level dictionary, keeps their texts in the current
 * language and shows those that match the typed text. CreateAllLevels builds the rows once and on
 * later calls only refreshes them. A language change reaches SetLevelSearchText through the
 * subscription made in Start, which rewrites the rows and picks a new placeholder. OnSearch
 * compares normalized texts, so case and outer spaces do not matter.
 */
#include "ui/menu/SearchPageController.h"

#include <locale.h>
#include <wctype.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/crypto/Utf.h"
#include "engine/render/Sprite.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "storage/LevelDataStorage.h"
#include "ui/menu/RandomHelper.h"

namespace Veltor::NewUI {
namespace {

// Case mapping by Unicode data independent of the process locale.
locale_t Utf8Locale() {
  // Created on the first call and kept for the life of the process; it is null if the system lacks
  // this locale, and Normalize then lowers ASCII letters only.
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

bool IsSpace(char16_t c) {
  // The range from tab to carriage return also covers line feed, vertical tab and form feed; the
  // last two are the no-break and the ideographic space.
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u00a0' || c == u'\u3000';
}

}  // namespace

// Works on UTF-16 units so that each letter of the basic plane is one step: "  Blue SKY " becomes
// "blue sky". Spaces inside the text stay.
std::string SearchPageController::Normalize(std::string_view text) {
  std::u16string units = engine::Utf8ToUtf16Lenient(text);
  std::size_t begin = 0, end = units.size();
  while (begin < end && IsSpace(units[begin])) ++begin;
  while (end > begin && IsSpace(units[end - 1])) --end;
  std::u16string out = units.substr(begin, end - begin);
  locale_t locale = Utf8Locale();
  for (char16_t& c : out) {
    if (c >= 0xd800 && c <= 0xdfff) continue;  // halves of pairs keep their case
    if (locale)
      c = static_cast<char16_t>(towlower_l(static_cast<wint_t>(c), locale));
    else if (c < 0x80)
      c = static_cast<char16_t>(towlower(static_cast<wint_t>(c)));
  }
  return engine::Utf16ToUtf8Lenient(out);
}

bool SearchPageController::Matches(std::string_view searchName, std::string_view query) {
  // An empty or blank query is found at position 0 of any name, so it matches everything.
  return Normalize(searchName).find(Normalize(query)) != std::string::npos;
}

void SearchPageController::Start() {
  if (templateMobile) templateMobile->SetActive(false);
  Subscribe();
}

void SearchPageController::Subscribe() {
  // Keeps a second call from adding another handler, of which only the last token would be
  // remembered for removal.
  if (subscribed_) return;
  languageToken_ = GameLanguageManager::onLanguageChanged.Add(this, &SearchPageController::SetLevelSearchText);
  subscribed_ = true;
}

void SearchPageController::OnDestroy() {
  if (subscribed_) GameLanguageManager::onLanguageChanged.Remove(languageToken_);
  subscribed_ = false;
}

engine::RectTransform* SearchPageController::HolderRectTransform() {
  if (!holderRectTransform_ && holder)
    holderRectTransform_ = holder->GetGameObject()->GetComponent<engine::RectTransform>();
  return holderRectTransform_.Get();
}

void SearchPageController::CreateAllLevels() {
  if (!Created) {
    Levels.clear();
    if (holder) {
      for (engine::Transform* child : holder->Children()) engine::Destroy(child->GetGameObject());
    }
    if (!templateMobile || !holder) {
      engine::Log::Error("[SearchPageController] the page has no row template or no holder");
    } else {
      for (const auto& [position, level] : LevelDataStorage::LevelDictionary) {
        engine::GameObject* copy = engine::Instantiate(*templateMobile, holder.Get());
        if (!copy) continue;
        // Start switched the template off, and a copy of it would stay hidden without this.
        copy->SetActive(true);
        auto* row = copy->GetComponent<SearchPageLevel>();
        if (!row) {
          engine::Log::Error("[SearchPageController] the row template has no SearchPageLevel");
          continue;
        }
        row->NameKey = level.nameKey;
        row->LevelIndex = position;
        row->SetColor(level.themeColor, level.DarkThemeColor());
        const std::string title = GameLanguageManager::GetText(level.nameKey);
        row->SetSearchName(title);
        row->SetDisplayedName(title);
        row->SetDisplayedNameFont(GameLanguageManager::CurrentLanguage());
        std::shared_ptr<engine::Sprite> banner =
            level.banner.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(level.banner);
        // The first argument tells whether the level names a banner at all, so a banner that is
        // named but fails to load is passed as true with a null sprite. A width of 100 becomes 63.
        row->SetBanner(!level.banner.empty(), banner, level.bannerSize * BannerScale);
        Levels.push_back(row);
      }
    }
    Created = true;
  }
  // Runs on later openings too, so the rows are brought up to date even when they are not rebuilt.
  SetLevelSearchText(GameLanguageManager::CurrentLanguage());
  SetStartState();
}

void SearchPageController::SetLevelSearchText(Language language) {
  for (auto& row : Levels) {
    if (!row) continue;
    // Each row keeps its text key, so a new language needs only a fresh lookup and no new row.
    const std::string title = GameLanguageManager::GetText(row->NameKey);
    row->SetSearchName(title);
    row->SetDisplayedName(title);
    row->SetDisplayedNameFont(GameLanguageManager::CurrentLanguage());
  }
  PlaceholderRandomLevel(language);
  SetAllRolling();
}

void SearchPageController::PlaceholderRandomLevel(Language language) {
  // Titles come from the dictionary and not from the rows, so the placeholder can be chosen before
  // any row exists.
  LevelTitles.clear();
  for (const auto& [position, level] : LevelDataStorage::LevelDictionary)
    LevelTitles.push_back(GameLanguageManager::GetText(level.nameKey));
  if (placeholder) {
    // Without a font for the language the placeholder keeps its present one.
    if (auto font = FunctionHelper::GetCurrentLanguageFont(language, FontStyle::Thin)) placeholder->font = font;
  }
  RandomSetPlaceholder();
}

void SearchPageController::RandomSetPlaceholder() {
  // GetRandom logs an error for an empty list, so that case ends here.
  if (!placeholder || LevelTitles.empty()) return;
  placeholder->SetText(RandomHelper::GetRandom(LevelTitles));
}

void SearchPageController::SetAllRolling() {
  for (auto& row : Levels)
    if (row) row->SetRolling();
}

void SearchPageController::SetStartState() {
  if (engine::RectTransform* rect = HolderRectTransform()) rect->anchoredPosition = engine::Vector2(0, 0);
  if (searchField) searchField->SetText("");
}

void SearchPageController::OnSearch() {
  // Same rule as Matches, but the query is normalized once for all rows.
  const std::string query = searchField ? Normalize(searchField->text) : std::string();
  for (auto& row : Levels) {
    if (!row) continue;
    const bool show = Normalize(row->SearchName).find(query) != std::string::npos;
    // Rows are hidden, not removed, so shortening the query brings them back: "sky" shows "Blue
    // Sky", "skyx" hides it, and deleting the x shows it again.
    row->GetGameObject()->SetActive(show);
  }
}

}  // namespace Veltor::NewUI
