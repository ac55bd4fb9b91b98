#pragma once
// FunctionHelper's pages group: cross-fades between pages with every selectable locked meanwhile
// and given back exactly its state afterwards, and the colour functions the pages share. It builds
// on the gameplay and storage groups, so page code reaches every member through this one name.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "gameplay/line/FunctionHelperGameplay.h"

namespace Veltor::NewUI {

class FunctionHelperPages : public FunctionHelperGameplay {
 public:
  FunctionHelperPages() = delete;

  using CanvasGroups = std::vector<engine::Ref<engine::CanvasGroup>>;
  // Done once the transition's last step has started (its fade-ins run on).
  class TransitionOperation : public engine::PendingOperation {
   public:
    bool IsDone() const override { return done_; }
    void Finish() { done_ = true; }

   private:
    bool done_ = false;
  };

  // Saved interactable flags, shared by every transition: the first save of a selectable wins.
  static std::vector<std::pair<engine::Ref<engine::Selectable>, bool>> SelectableDictionary;

  // Fades `fadeOut` out, then (175 ms of real time later) `fadeIn` in; missing entries are skipped.
  static std::shared_ptr<TransitionOperation> DoPageTransition(const CanvasGroups& fadeOut, const CanvasGroups& fadeIn,
                                                               float duration);
  // Fades the groups in; when all are in, gives the saved selectable states back.
  static void StartFadeIn(const CanvasGroups& toGroups, float duration);
  // Inactive objects included.
  static void CollectSelectableStates(engine::GameObject* page);
  static void DisableAllSelectables(engine::GameObject* page);
  static void RestoreSelectableStates();

  static engine::Color AlphaSavedColor(const engine::Graphic& graphic, engine::Color color);
  static engine::Color AlphaResetColor(engine::Color color, float alpha);
  // Dark grey on light colours (luminance above 0.7), white otherwise.
  static engine::Color GetBlackOrWhiteByColor(engine::Color color);

  // The pause between a page's fade-out and the next page's fade-in, in real seconds.
  static constexpr float FADE_IN_DELAY = 0.175f;
};

}  // namespace Veltor::NewUI
