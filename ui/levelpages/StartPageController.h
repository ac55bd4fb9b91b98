#pragma once
// The start page: shown when the level opens and after each revival, hidden by the run's start.
// Its back button (and Escape while it shows) leaves for the menu before the run starts.
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/CheckpointPages.h"

namespace Veltor::NewUI {

class StartPageController : public engine::Behaviour, public CheckpointPages::StartPage {
 public:
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::GameObject> tipAndroid;
  engine::Ref<engine::GameObject> tipPC;
  std::vector<engine::Ref<engine::Animator>> animators;
  // Where the keyboard starts on this page. The level's template leaves it none: Enter and Space
  // start the run, so a preselected back button would take the player to the menu instead.
  engine::Ref<engine::Selectable> firstSelected;
  // Shows the level's name; none leaves it out.
  engine::Ref<engine::Text> levelTitle;

  // The registered controller; searches the scene (inactive objects included) when none is.
  static StartPageController* Instance();

  void ResetPage() override;
  void FadeInPage(float duration) override;
  void Hide();
  void HideWithCallback(std::function<void()> callback);
  void SetAnimators(bool active);
  void Return();

  // Shown, or fading in: the page the player sees before the run.
  bool IsShown() const { return shown_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<StartPageController>& t) {
    t.Field("group", &StartPageController::group)
        .Field("tipAndroid", &StartPageController::tipAndroid)
        .Field("tipPC", &StartPageController::tipPC)
        .Field("animators", &StartPageController::animators)
        .Field("firstSelected", &StartPageController::firstSelected)
        .Field("levelTitle", &StartPageController::levelTitle)
        .Method("Return", &StartPageController::Return)
        .Method("Hide", &StartPageController::Hide)
        .Method("ResetPage", &StartPageController::ResetPage);
  }

 private:
  void StartFade(float end, float duration, bool unscaledTime);

  static inline engine::Ref<StartPageController> instance;
  static const WorldResetHook resetHook_;
  engine::Tween fade_;
  bool shown_ = true;
};

}  // namespace Veltor::NewUI
