#pragma once
// The slide and the fade the two notices (message window, welcome window) move with.
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Veltor::NewUI {

class NoticeTweens {
 public:
  NoticeTweens() = delete;

  // The window's anchored position to `to`; a window destroyed meanwhile is left alone.
  static engine::Tween SlideTo(const engine::Ref<engine::RectTransform>& window, engine::Vector2 to, float duration,
                               engine::Ease ease);
  // The group's alpha to `to`, the same way.
  static engine::Tween FadeTo(const engine::Ref<engine::CanvasGroup>& group, float to, float duration,
                              engine::Ease ease);
};

}  // namespace Veltor::NewUI
