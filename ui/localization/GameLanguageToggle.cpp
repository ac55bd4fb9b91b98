/*
 * Turns a toggle's change into a change of language, then lets the group bring its toggles into
 * line.
 */
#include "ui/localization/GameLanguageToggle.h"

#include "storage/GameLanguageManager.h"
#include "ui/localization/GameLanguageToggleGroup.h"

namespace Veltor::NewUI {

void GameLanguageToggle::SetLanguage() {
  // With no toggle assigned, the call goes on and sets the language.
  if (toggle && !toggle->IsOn()) return;
  GameLanguageManager::SetCurrentLanguage(language);
  if (toggle) toggle->SetInteractable(false);
  // Has to follow SetCurrentLanguage, because the group reads the current language back from the
  // manager.
  if (group) group->SetToggleIsOn();
}

void GameLanguageToggle::Reflect(engine::TypeBuilder<GameLanguageToggle>& t) {
  t.Field("group", &GameLanguageToggle::group)
      .Field("toggle", &GameLanguageToggle::toggle)
      .Field("language", &GameLanguageToggle::language)
      .Method("SetLanguage", &GameLanguageToggle::SetLanguage);
}

}  // namespace Veltor::NewUI
