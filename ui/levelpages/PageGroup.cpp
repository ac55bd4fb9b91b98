/*
 * Helpers with which the level's pages switch input, fade, set localized text and move the
 * keyboard selection. A null group or label is ignored, so callers can pass unassigned widgets.
 * FadeAlpha changes alpha alone, and input has to be switched separately.
 */
#include "ui/levelpages/PageGroup.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"

namespace Veltor::NewUI {

void PageGroup::SetInput(engine::CanvasGroup* group, bool on) {
  if (!group) return;
  group->blocksRaycasts = on;
  group->interactable = on;
}

void PageGroup::Hide(engine::CanvasGroup* group) {
  if (!group) return;
  group->alpha = 0;
  SetInput(group, false);
}

engine::Tween PageGroup::FadeAlpha(engine::CanvasGroup* group, float end, float duration, engine::Ease ease,
                                   bool unscaledTime) {
  if (!group) return {};
  engine::Ref<engine::CanvasGroup> ref = group;
  // If the group is destroyed before the tween ends, reads give 0 and writes are dropped.
  return engine::Tweens::To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                                   [ref](const float& a) {
                                     if (ref) ref->alpha = a;
                                   },
                                   end, duration)
      .SetEase(ease)
      .SetTarget(group)
      .SetUpdate(unscaledTime);
}

void PageGroup::SetText(engine::Text* label, std::string_view key, FontStyle style) {
  if (!label) return;
  // When no font is found the label keeps its present one, and the text is still set.
  if (auto font = FunctionHelper::GetCurrentLanguageFont(GameLanguageManager::CurrentLanguage(), style))
    label->font = font;
  label->SetText(GameLanguageManager::GetText(key));
}

void PageGroup::Select(engine::GameObject* object) {
  if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(object);
}

}  // namespace Veltor::NewUI
