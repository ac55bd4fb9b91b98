#pragma once
// The revival page: after a death with a crown taken it offers a revival with a 10 s countdown;
// declining, or letting the time run out, shows the result page. It also owns the full-screen
// cover (the hider) behind which a crown resets the level.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/CheckpointPages.h"
#include "gameplay/pages/LevelPages.h"

namespace Veltor::NewUI {

class RevivalPageController : public engine::Behaviour, public CheckpointPages::Cover, public LevelPages::RevivalPage {
 public:
  static constexpr const char* COUNTDOWN_ID = "COUNTDOWN_FILLING";

  engine::Ref<engine::Image> filling;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::CanvasGroup> pageCanvasGroup;
  engine::Ref<engine::CanvasGroup> fadeInCanvasGroup;
  engine::Ref<engine::Image> hider;
  engine::Ref<engine::Text> questionText;
  std::vector<engine::Ref<engine::Image>> normalColorImage;
  std::vector<engine::Ref<engine::Image>> darkColorImage;
  // Where the keyboard starts once the buttons can be used (the revive button).
  engine::Ref<engine::Selectable> firstSelected;
  engine::Ref<MainLine> Player;
  std::vector<engine::Tween> Tweens;

  // The registered controller; searches the scene (inactive objects included) when none is.
  static RevivalPageController* Instance();

  // Whole seconds left: the fill times 10, rounded up.
  int Count() const;

  void ResetPage() override;
  void ShowPage() override;
  void Revive();
  void Cancel();
  void CancelBasic(bool clearCheckPoint);
  void HideScreen(engine::Color color, float fadeInDuration, float fadeOutDuration, std::function<void()> onFadeIn,
                  std::function<void()> onFadeInFinished, std::function<void()> onFadeOutFinished) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<RevivalPageController>& t) {
    t.Field("filling", &RevivalPageController::filling)
        .Field("countText", &RevivalPageController::countText)
        .Field("pageCanvasGroup", &RevivalPageController::pageCanvasGroup)
        .Field("fadeInCanvasGroup", &RevivalPageController::fadeInCanvasGroup)
        .Field("hider", &RevivalPageController::hider)
        .Field("questionText", &RevivalPageController::questionText)
        .Field("normalColorImage", &RevivalPageController::normalColorImage)
        .Field("darkColorImage", &RevivalPageController::darkColorImage)
        .Field("firstSelected", &RevivalPageController::firstSelected)
        .Method("Revive", &RevivalPageController::Revive)
        .Method("Cancel", &RevivalPageController::Cancel);
  }

 private:
  // The buttons are live: the countdown runs and no answer has been given yet.
  bool Answerable() const;

  static inline engine::Ref<RevivalPageController> instance;
  static const WorldResetHook resetHook_;
  bool counting_ = false;
};

}  // namespace Veltor::NewUI
