/*
 * Derives the toggles' state from the manager's current language, at Start and whenever a choice
 * calls back after changing it.
 */
#include "ui/localization/GameLanguageToggleGroup.h"

#include "storage/GameLanguageManager.h"
#include "ui/localization/GameLanguageToggle.h"

namespace Veltor::NewUI {

void GameLanguageToggleGroup::Start() {
  SetToggleIsOn();
}

void GameLanguageToggleGroup::SetToggleIsOn() {
  const Language current = GameLanguageManager::CurrentLanguage();
  for (const auto& choice : toggles) {
    if (!choice || !choice->toggle) continue;
    const bool isCurrent = choice->language == current;
    // Set without notifying, since a change event would run GameLanguageToggle::SetLanguage, which
    // calls back into this loop.
    choice->toggle->SetIsOnWithoutNotify(isCurrent);
    choice->toggle->SetInteractable(!isCurrent);
  }
}

void GameLanguageToggleGroup::Reflect(engine::TypeBuilder<GameLanguageToggleGroup>& t) {
  t.Field("toggles", &GameLanguageToggleGroup::toggles)
      .Method("SetToggleIsOn", &GameLanguageToggleGroup::SetToggleIsOn);
}

}  // namespace Veltor::NewUI
