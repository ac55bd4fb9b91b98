/*
 * Builds the position and alpha tweens for the notices and returns them already eased and tied to
 * their target, so that the caller can chain a completion callback or keep the handle to kill it.
 * Both start from the value the target has when the tween reads it.
 */
#include "ui/transitions/NoticeTweens.h"

namespace Veltor::NewUI {

engine::Tween NoticeTweens::SlideTo(const engine::Ref<engine::RectTransform>& window, engine::Vector2 to,
                                    float duration, engine::Ease ease) {
  // The tween outlives this call, so its functions capture a copy of the Ref instead of the
  // reference parameter. Once the target is gone, reads give zero and writes do nothing.
  engine::Ref<engine::RectTransform> target = window;
  return engine::Tweens::To<engine::Vector2>([target] { return target ? target->anchoredPosition : engine::Vector2(); },
                                             [target](const engine::Vector2& p) {
                                               if (target) target->anchoredPosition = p;
                                             },
                                             to, duration)
      .SetEase(ease)
      .SetTarget(window.Get());
}

engine::Tween NoticeTweens::FadeTo(const engine::Ref<engine::CanvasGroup>& group, float to, float duration,
                                   engine::Ease ease) {
  engine::Ref<engine::CanvasGroup> target = group;
  return engine::Tweens::To<float>([target] { return target ? target->alpha : 0.0f; },
                                   [target](const float& a) {
                                     if (target) target->alpha = a;
                                   },
                                   to, duration)
      .SetEase(ease)
      .SetTarget(group.Get());
}

}  // namespace Veltor::NewUI
