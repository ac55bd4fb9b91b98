/*
 * Fills one row of the search list and passes its click on to the main menu. LevelIndex has to be
 * set before SetSearchName and SetDisplayedName, because both format the number at the moment of
 * the call and do not follow later changes. SetRolling belongs after the texts, whose sizes it
 * settles.
 */
#include "ui/menu/SearchPageLevel.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "storage/FunctionHelper.h"
#include "ui/menu/GameMainUIController.h"

namespace Veltor::NewUI {

void SearchPageLevel::SetColor(engine::Color outer, engine::Color inner) {
  if (outerCircle) outerCircle->color = outer;
  if (innerCircle) innerCircle->color = inner;
}

void SearchPageLevel::SetSearchName(const std::string& searchName) {
  // Number and name are joined without a separator: index 4 with "Maze" gives "5Maze".
  SearchName = fmt::format("{0}{1}", LevelIndex + 1, searchName);
}

void SearchPageLevel::SetDisplayedName(const std::string& levelName) {
  if (indexText) indexText->SetText(fmt::format("{0}", LevelIndex + 1));
  if (titleText) titleText->SetText(levelName);
}

void SearchPageLevel::SetDisplayedNameFont(Language language) {
  if (!titleText) return;
  if (auto font = FunctionHelper::GetCurrentLanguageFont(language, FontStyle::Bold)) titleText->font = font;
}

void SearchPageLevel::SetBanner(bool active, std::shared_ptr<engine::Sprite> sprite, engine::Vector2 size) {
  if (!banner) return;
  banner->SetActive(active);
  if (auto* image = banner->GetComponent<engine::Image>()) image->sprite = std::move(sprite);
  if (auto* rect = banner->GetComponent<engine::RectTransform>()) rect->sizeDelta = size;
}

void SearchPageLevel::SetRolling() {
  // Widths are settled for the whole list before heights, since wrapped text takes its height from
  // its width.
  for (auto& fitter : fitters)
    if (fitter) fitter->SetLayoutHorizontal();
  for (auto& fitter : fitters)
    if (fitter) fitter->SetLayoutVertical();
  if (rolling) rolling->ResetRolling();
}

void SearchPageLevel::GoToLevel() {
  if (GameMainUIController* menu = GameMainUIController::Instance()) menu->JumpToLevel(LevelIndex);
}

void SearchPageLevel::SetInteractable() {
  if (auto* button = GetGameObject()->GetComponent<engine::Button>()) button->SetInteractable(true);
}

}  // namespace Veltor::NewUI
