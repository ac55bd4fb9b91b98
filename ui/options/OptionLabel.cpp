/*
 * Static helpers shared by the option controls, which accept a null label or control and do
 * nothing with it.
 */
#include "ui/options/OptionLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {

void OptionLabel::Show(engine::Text* label, std::string text) {
  if (!label) return;
  // The font is replaced and the label marked dirty just when it differs, which spares a rebuild
  // on ordinary text changes.
  if (auto font = FunctionHelper::GetCurrentLanguageFont(GameLanguageManager::CurrentLanguage(), FontStyle::Medium);
      font && font != label->font) {
    label->font = std::move(font);
    label->SetAllDirty();
  }
  label->SetText(std::move(text));
}

void OptionLabel::SetShown(engine::Selectable* control, bool shown) {
  if (!control) return;
  control->interactable = shown;
  control->GetGameObject()->SetActive(shown);
}

}  // namespace Veltor::NewUI
