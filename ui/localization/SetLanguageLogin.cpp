/*
 * Casts between drop-down position and Language value in both directions, so the options must
 * stand in the enum's order.
 */
#include "ui/localization/SetLanguageLogin.h"

#include "engine/core/Log.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {

void SetLanguageLogin::Start() {
  // Showing the current language this way raises no change event, so SetLanguage does not run.
  if (dropdown) dropdown->SetValueWithoutNotify(static_cast<int>(GameLanguageManager::CurrentLanguage()));
}

void SetLanguageLogin::SetLanguage() {
  if (!dropdown) return;
  const int value = dropdown->Value();
  // The last accepted position is uk_ua: 5 passes, while -1 and 6 are refused before the cast.
  if (value < 0 || value > static_cast<int>(Language::uk_ua)) {
    engine::Log::WarningF("[SetLanguageLogin] Drop-down position {0} is no language; the language stays.", value);
    return;
  }
  GameLanguageManager::SetCurrentLanguage(static_cast<Language>(value));
}

}  // namespace Veltor::NewUI
