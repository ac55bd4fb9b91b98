/*
 * Cross-fades one set of canvas groups into another while the selectables under them are locked.
 * DoPageTransition activates both sets, saves the interactable flags in the shared
 * SelectableDictionary, locks the selectables, starts the fade-outs and schedules StartFadeIn,
 * which gives the flags back when its last fade ends. Saving must come before locking, or the
 * locked state is what would be restored. The colour functions at the end hold no state and take
 * no part in this.
 */
#include "ui/transitions/FunctionHelperPages.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "gameplay/line/WorldResetHook.h"

namespace Veltor::NewUI {
namespace {

// The saved flags are static and outlive a single page, so the reset hook gets a function that
// drops them.
const WorldResetHook kReset("FunctionHelperPages", [] { FunctionHelperPages::SelectableDictionary.clear(); });

// A fade of one group's alpha; `done` runs once, when the tween completes or is killed early (a
// killed fade snaps to its end so that no page is left half shown and locked).
void FadeAlpha(const engine::Ref<engine::CanvasGroup>& group, float to, float duration, std::function<void()> done) {
  engine::Ref<engine::CanvasGroup> target = group;
  // Completion and kill both lead to `finish`, which is copied into each callback. The flag is
  // shared by those copies, so one fade adds just one to its caller's counter.
  auto finished = std::make_shared<bool>(false);
  auto finish = [target, to, finished, done = std::move(done)] {
    if (*finished) return;
    *finished = true;
    if (target) target->alpha = to;
    done();
  };
  engine::Tweens::To<float>([target] { return target ? target->alpha : 0.0f; },
                            [target](const float& a) {
                              if (target) target->alpha = a;
                            },
                            to, duration)
      .SetTarget(group.Get())
      .OnComplete(finish)
      .OnKill(finish);
}

int CountPresent(const FunctionHelperPages::CanvasGroups& groups) {
  return static_cast<int>(std::count_if(groups.begin(), groups.end(), [](const auto& g) { return bool(g); }));
}

}  // namespace

std::vector<std::pair<engine::Ref<engine::Selectable>, bool>> FunctionHelperPages::SelectableDictionary;

std::shared_ptr<FunctionHelperPages::TransitionOperation> FunctionHelperPages::DoPageTransition(
    const CanvasGroups& fadeOut, const CanvasGroups& fadeIn, float duration) {
  auto operation = std::make_shared<TransitionOperation>();
  for (const auto& g : fadeOut)
    if (g) g->GetGameObject()->SetActive(true);
  for (const auto& g : fadeIn) {
    if (!g) continue;
    // Alpha drops to 0 right after activation, so the page does not show in full during the delay.
    // The group takes no input until its own fade ends.
    g->GetGameObject()->SetActive(true);
    g->alpha = 0;
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  for (const CanvasGroups* side : {&fadeOut, &fadeIn})
    for (const auto& g : *side)
      if (g) CollectSelectableStates(g->GetGameObject());
  for (const CanvasGroups* side : {&fadeOut, &fadeIn})
    for (const auto& g : *side)
      if (g) DisableAllSelectables(g->GetGameObject());

  // Empty entries start no fade, so they must not be counted: for {A, none, B} n is 2, and the
  // second finished fade deactivates the pages.
  const int n = CountPresent(fadeOut);
  if (n == 0) {
    StartFadeIn(fadeIn, duration);
    operation->Finish();
    return operation;
  }
  auto completed = std::make_shared<int>(0);
  for (const auto& g : fadeOut) {
    if (!g) continue;
    FadeAlpha(g, 0, duration, [completed, n, fadeOut] {
      if (++*completed < n) return;
      for (const auto& out : fadeOut)
        if (out) out->GetGameObject()->SetActive(false);
    });
  }
  // Once, not once per fade-out group: a second call would only restart the same fades.
  engine::Tweens::DelayedCall(
      FADE_IN_DELAY,
      [fadeIn, duration, operation] {
        // The delay counts from the start of the fade-outs. With a duration of 0.32 at normal game
        // speed, the fade-in starts at 0.175, overlaps the fade-out for 0.145 and ends near 0.495.
        StartFadeIn(fadeIn, duration);
        operation->Finish();
      },
      true);
  return operation;
}

void FunctionHelperPages::StartFadeIn(const CanvasGroups& toGroups, float duration) {
  const int m = CountPresent(toGroups);
  // With nothing to fade in, no callback would come to unlock the selectables, so it happens here.
  if (m == 0) {
    RestoreSelectableStates();
    return;
  }
  auto completed = std::make_shared<int>(0);
  for (const auto& g : toGroups) {
    if (!g) continue;
    engine::Ref<engine::CanvasGroup> group = g;
    FadeAlpha(g, 1, duration, [group, completed, m] {
      if (group) {
        group->interactable = true;
        group->blocksRaycasts = true;
      }
      if (++*completed == m) RestoreSelectableStates();
    });
  }
}

void FunctionHelperPages::CollectSelectableStates(engine::GameObject* page) {
  if (!page) return;
  for (engine::Selectable* s : page->GetComponentsInChildren<engine::Selectable>(true)) {
    // A button saved as true and then locked reads false if a second transition starts before the
    // restore. Keeping the first entry means it still comes back as true.
    const bool saved = std::any_of(SelectableDictionary.begin(), SelectableDictionary.end(),
                                   [s](const auto& entry) { return entry.first.Get() == s; });
    if (!saved) SelectableDictionary.emplace_back(s, s->interactable);
  }
}

void FunctionHelperPages::DisableAllSelectables(engine::GameObject* page) {
  if (!page) return;
  for (engine::Selectable* s : page->GetComponentsInChildren<engine::Selectable>(true)) s->interactable = false;
}

void FunctionHelperPages::RestoreSelectableStates() {
  for (auto& [selectable, interactable] : SelectableDictionary)
    if (selectable) selectable->interactable = interactable;
  SelectableDictionary.clear();
}

engine::Color FunctionHelperPages::AlphaSavedColor(const engine::Graphic& graphic, engine::Color color) {
  return engine::Color(color.r, color.g, color.b, graphic.color.a);
}

engine::Color FunctionHelperPages::AlphaResetColor(engine::Color color, float alpha) {
  return engine::Color(color.r, color.g, color.b, std::clamp(alpha, 0.0f, 1.0f));
}

engine::Color FunctionHelperPages::GetBlackOrWhiteByColor(engine::Color color) {
  // Pure yellow gives 0.299 + 0.587 = 0.886 and so dark grey; pure green gives 0.587 and so white.
  const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  return luminance > 0.7f ? engine::Color(0.13f, 0.13f, 0.13f, 1) : engine::Color(1, 1, 1, 1);
}

}  // namespace Veltor::NewUI
