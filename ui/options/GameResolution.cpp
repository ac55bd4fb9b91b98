/*
 * Offers the display's supported sizes in a drop-down and applies and stores the one picked. Start
 * builds the names in the order of _supportedResolutions, and SetGameResolution uses the selected
 * index to look up the same vector, so the two must stay in step.
 */
#include "ui/options/GameResolution.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

void GameResolution::Start() {
  _supportedResolutions = GameDisplay::Get().Supported();
  if (!resolutionDropdown) return;
  const ScreenResolution current = GetGameResolution();
  std::vector<std::string> names;
  // The first entry stays selected when the current size matches none of the supported ones.
  int selected = 0;
  for (size_t i = 0; i < _supportedResolutions.size(); ++i) {
    const ScreenResolution& r = _supportedResolutions[i];
    names.push_back(fmt::format("{} × {}", r.width, r.height));
    if (r.width == current.width && r.height == current.height) selected = static_cast<int>(i);
  }
  FitListToOptions(names.size());
  resolutionDropdown->ClearOptions();
  resolutionDropdown->AddOptions(names);
  // Selecting the current size is not a choice by the player, so it must not reach
  // SetGameResolution and be stored.
  resolutionDropdown->SetValueWithoutNotify(selected);
  resolutionDropdown->RefreshShownValue();
}

void GameResolution::FitListToOptions(size_t count) {
  engine::RectTransform* list = resolutionDropdown->templateRect;
  engine::Text* label = resolutionDropdown->itemText;
  // The row is found from its label upwards: the toggle above the text carries the height of one
  // item.
  engine::Toggle* item = label ? label->GetGameObject()->GetComponentInParent<engine::Toggle>() : nullptr;
  if (!list || !item) return;
  // The authored list is as tall as it may get; a shorter one shrinks to its items.
  if (tallestList_ <= 0) tallestList_ = list->sizeDelta.y;
  const float itemHeight = item->GetGameObject()->GetComponent<engine::RectTransform>()->sizeDelta.y;
  // With items 40 high and a tallest height of 300, three items give 136, while ten would need 416
  // and stay at 300.
  list->sizeDelta.y = std::min(tallestList_, itemHeight * static_cast<float>(count) + kListPadding);
}

void GameResolution::SetGameResolution() {
  if (!resolutionDropdown) return;
  const int index = resolutionDropdown->Value();
  if (index < 0 || index >= static_cast<int>(_supportedResolutions.size())) return;
  SetResolution(_supportedResolutions[index]);
}

void GameResolution::SetResolution(const ScreenResolution& resolution) {
  // Sizes without area are dropped before they reach the window or the store.
  if (resolution.width <= 0 || resolution.height <= 0) return;
  GameDisplay::Get().SetSize(resolution.width, resolution.height);
  FunctionHelper::SetPreference(PrefKeys::GameWindowWidth, resolution.width);
  FunctionHelper::SetPreference(PrefKeys::GameWindowHeight, resolution.height);
}

ScreenResolution GameResolution::GetGameResolution() {
  return GameDisplay::Get().Current();
}

}  // namespace Veltor::NewUI
