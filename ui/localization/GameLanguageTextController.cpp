/*
 * Fills the labels once in Start and again through the subscription made in Awake, which lasts
 * until OnDestroy.
 */
#include "ui/localization/GameLanguageTextController.h"

#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {

void GameLanguageTextController::Awake() {
  subscription_ = GameLanguageManager::onLanguageChanged.Add(this, &GameLanguageTextController::SetTexts);
}

void GameLanguageTextController::Start() {
  SetTexts(GameLanguageManager::CurrentLanguage());
}

void GameLanguageTextController::OnDestroy() {
  // The subscription was made with this object's pointer, so it has to end before the object does.
  GameLanguageManager::onLanguageChanged.Remove(subscription_);
}

void GameLanguageTextController::SetTexts(Language language) {
  for (SingleText& entry : texts) {
    engine::Text* label = entry.text.Get();
    // An entry whose label is unset or gone is skipped, and the others still update.
    if (!label) continue;
    label->SetText(GameLanguageManager::GetText(entry.key));
    // The language parameter picks only the font; the text lookup above is given just the key.
    label->font = FunctionHelper::GetCurrentLanguageFont(language, entry.style);
  }
}

}  // namespace Veltor::NewUI
