#pragma once
// The one pattern the level's pages share: a canvas group whose alpha is tweened and whose input is
// off while it is hidden or animating.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "storage/Language.h"

namespace Veltor::NewUI {

class PageGroup {
 public:
  PageGroup() = delete;

  // Input covers both pointer ray casts and keyboard selection.
  static void SetInput(engine::CanvasGroup* group, bool on);
  static void Hide(engine::CanvasGroup* group);
  // An empty tween when the group is missing.
  static engine::Tween FadeAlpha(engine::CanvasGroup* group, float end, float duration, engine::Ease ease,
                                 bool unscaledTime);
  // The text of `key` in the current language, in that language's font of `style`.
  static void SetText(engine::Text* label, std::string_view key, FontStyle style);
  // Gives the keyboard a place to start on a page that has just become usable.
  static void Select(engine::GameObject* object);
};

}  // namespace Veltor::NewUI
