#pragma once
// The pause page: opened by Escape or the loss of focus during a run, it stops the game's time and
// the music; resuming brings them back only once the page has faded out. Restart and menu leave
// through the result page's Return.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/LevelPages.h"

namespace Veltor::NewUI {

class PausePageController : public engine::Behaviour, public LevelPages::PausePage {
 public:
  engine::Ref<engine::CanvasGroup> pageGroup;
  engine::Ref<engine::Text> pauseText;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> diamondText;
  std::vector<engine::Ref<engine::Graphic>> normalColorGraphics;
  std::vector<engine::Ref<engine::Graphic>> darkColorGraphics;
  std::vector<engine::Ref<engine::Graphic>> blackWhiteGraphics;
  // Where the keyboard starts once the page is open (its resume button).
  engine::Ref<engine::Selectable> firstSelected;

  engine::Ref<MainLine> Player;
  float OriginalTimeScale = 1.0f;
  bool IsAnimating = false;

  // The registered controller; otherwise an active one found in the scene.
  static PausePageController* Instance();

  bool IsGamePaused() const override { return isGamePaused_; }
  void SetGameState(bool pause) override;
  void SetState(bool pause);
  void Return(bool restart);
  // The page's resume button.
  void Resume() { SetGameState(false); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<PausePageController>& t) {
    t.Field("pageGroup", &PausePageController::pageGroup)
        .Field("pauseText", &PausePageController::pauseText)
        .Field("progressText", &PausePageController::progressText)
        .Field("diamondText", &PausePageController::diamondText)
        .Field("normalColorGraphics", &PausePageController::normalColorGraphics)
        .Field("darkColorGraphics", &PausePageController::darkColorGraphics)
        .Field("blackWhiteGraphics", &PausePageController::blackWhiteGraphics)
        .Field("firstSelected", &PausePageController::firstSelected)
        .Method("SetGameState", &PausePageController::SetGameState)
        .Method("Resume", &PausePageController::Resume)
        .Method("Return", &PausePageController::Return);
  }

 private:
  static inline engine::Ref<PausePageController> instance;
  static const WorldResetHook resetHook_;
  engine::Tween fadeTween;
  bool isGamePaused_ = false;
  bool shown_ = false;
};

}  // namespace Veltor::NewUI
