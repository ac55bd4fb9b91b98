/*
 * Slides a column of buttons between two horizontal positions, one after another. Start places
 * them without animation; SetState flips IsUnfolded, cancels the previous move, locks the buttons
 * and starts or schedules one slide per button. The last slide to start also unlocks the column
 * through `settle`. Running slides sit in Tweens and those still waiting in pending_, and both
 * must be emptied before a new move.
 */
#include "ui/transitions/OptionsShowUp.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Veltor::NewUI {
namespace {

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->GetGameObject()->SetActive(shown);
}

engine::RectTransform* RectOf(const engine::Ref<engine::Button>& button) {
  return button ? button->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void OptionsShowUp::Start() {
  Tweens.clear();
  SetShown(fold, IsUnfolded);
  SetShown(unfold, !IsUnfolded);
  const float x = IsUnfolded ? positions.y : positions.x;
  for (const auto& b : options)
    if (engine::RectTransform* rect = RectOf(b)) rect->anchoredPosition.x = x;
}

void OptionsShowUp::SetState() {
  for (engine::Tween& t : Tweens) t.Kill();
  Tweens.clear();
  // A start left over from the previous move would send its button back towards the old position.
  for (engine::Sequence& s : pending_) s.Kill();
  pending_.clear();
  const bool unfolding = !IsUnfolded;
  IsUnfolded = unfolding;
  if (option) option->interactable = false;
  const float target = unfolding ? positions.y : positions.x;
  const engine::Ease ease = unfolding ? engine::Ease::OutCirc : engine::Ease::OutSine;

  engine::Ref<OptionsShowUp> self = this;
  // The option buttons become usable only after unfolding, while the column's own button is
  // unlocked either way.
  auto settle = [self, unfolding] {
    if (!self) return;
    for (const auto& b : self->options)
      if (b) b->interactable = unfolding;
    if (self->option) self->option->interactable = true;
  };
  // The list size stands for "none found". With four entries of which the fourth is empty, `last`
  // ends at 2, so the third button's slide carries the unlocking.
  size_t last = options.size();
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i]) options[i]->interactable = false;
    if (RectOf(options[i])) last = i;
  }
  // Nothing to slide: the column is usable again at once.
  if (last == options.size()) settle();

  for (size_t i = 0; i < options.size(); ++i) {
    engine::Ref<engine::RectTransform> rect = RectOf(options[i]);
    if (!rect) continue;
    const float slideTime = duration;
    auto slide = [self, rect, target, slideTime, ease, settle, isLast = i == last] {
      if (!self || !rect) return;
      engine::Tween t = engine::Tweens::To<float>([rect] { return rect ? rect->anchoredPosition.x : 0.0f; },
                                                  [rect](const float& x) {
                                                    if (rect) rect->anchoredPosition.x = x;
                                                  },
                                                  target, slideTime)
                            .SetEase(ease)
                            .SetTarget(rect.Get());
      // All slides take the same time, so the one that starts last also ends last. With the
      // defaults, the button at index 3 starts at 0.15 s and arrives at about 0.45 s.
      if (isLast) t.OnComplete(settle);
      self->Tweens.push_back(t);
    };
    // The stagger runs on real time; the slides themselves on game time.
    if (i == 0)
      slide();
    else
      pending_.push_back(engine::Tweens::DelayedCall(gap * static_cast<float>(i), slide, true));
  }
  SetShown(fold, unfolding);
  SetShown(unfold, !unfolding);
}

}  // namespace Veltor::NewUI
