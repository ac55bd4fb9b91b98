/*
 * Opens and closes the pause page and ties the game's frozen state to it. SetGameState drives both
 * directions: opening freezes time and music at once through SetState and then fades the page in,
 * while closing fades it out first and unfreezes only when that fade completes. IsAnimating spans
 * each fade and turns away further open or close requests; shown_ marks a page that has finished
 * opening. Return takes another way out: it halts the run and hands over to the result page.
 */
#include "ui/levelpages/PausePageController.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Cursor.h"
#include "gameplay/rig/CameraController.h"
#include "music/AudioPlayer.h"
#include "ui/levelpages/MainPageController.h"
#include "ui/levelpages/PageGroup.h"
#include "ui/levelpages/PageTimeline.h"
#include "ui/transitions/FunctionHelperPages.h"

namespace Veltor::NewUI {

// Drops the cached pointer when the hook runs, so Instance searches the scene again instead of
// keeping the old controller.
const WorldResetHook PausePageController::resetHook_("PausePageController", [] { instance = nullptr; });

PausePageController* PausePageController::Instance() {
  if (!instance) {
    const auto found = engine::FindObjectsOfType<PausePageController>(false);
    if (!found.empty()) instance = found.front();
  }
  return instance.Get();
}

void PausePageController::Awake() {
  instance = this;
  LevelPages::SetPause(this, this);
}

void PausePageController::Start() {
  Player = MainLine::Instance();
  // Must be read while the game is running: SetState(false) and Return write this value back, and
  // a 0 taken during a pause would leave time frozen.
  OriginalTimeScale = engine::Time::TimeScale();
  PageGroup::Hide(pageGroup.Get());
}

void PausePageController::OnDestroy() {
  // Cleared only while it still names this controller, so a successor that has already registered
  // keeps its place.
  if (instance.Get() == this) instance = nullptr;
  if (LevelPages::Pause() == this) LevelPages::SetPause(nullptr, nullptr);
}

void PausePageController::Update() {
  // Escape does what the resume button does, once the page is fully open; the press that opened
  // it arrives during the fade and is ignored.
  if (shown_ && isGamePaused_ && !IsAnimating && engine::Input::GetKeyDown(engine::KeyCode::Escape))
    SetGameState(false);
}

void PausePageController::SetState(bool pause) {
  MainLine* line = Player.Get();
  if (pause) {
    isGamePaused_ = true;
    engine::Time::SetTimeScale(0);
    if (line) line->allowClick = false;
    AudioPlayer::Instance()->Pause();
  } else {
    isGamePaused_ = false;
    engine::Time::SetTimeScale(OriginalTimeScale);
    if (line) line->allowClick = true;
    AudioPlayer::Instance()->Play(0, false);
  }
}

void PausePageController::SetGameState(bool pause) {
  engine::Cursor::SetVisible(pause);
  if (IsAnimating) return;
  if (!Player) Player = MainLine::Instance();
  engine::CanvasGroup* group = pageGroup.Get();
  engine::Ref<PausePageController> self = this;
  if (pause) {
    PageTimeline::Record("pause", true);
    SetState(true);
    PageGroup::Hide(group);
    // The cast drops the fraction: a progress of 0.459 shows as 45%.
    if (progressText)
      progressText->SetText(fmt::format("{0}%", static_cast<int>(AudioPlayer::Instance()->Progress() * 100.0f)));
    if (diamondText) diamondText->SetText(fmt::format("{0}", Player ? Player->DiamondCount : 0));
    PageGroup::SetText(pauseText.Get(), "gameplay.pause", FontStyle::Bold);
    const engine::Color theme = Player ? Player->CurrentLevelData.themeColor : engine::Color::White();
    const engine::Color dark = Player ? Player->CurrentLevelData.DarkThemeColor() : engine::Color::White();
    const engine::Color contrast = FunctionHelperPages::GetBlackOrWhiteByColor(theme);
    for (auto& g : normalColorGraphics)
      if (g) g->color = theme;
    for (auto& g : darkColorGraphics)
      if (g) g->color = dark;
    for (auto& g : blackWhiteGraphics)
      if (g) g->color = contrast;
    fadeTween.Kill();
    // The last argument puts the fade on unscaled time. SetState(true) has already set the time
    // scale to 0, so a scaled fade would never advance and IsAnimating would stay true.
    fadeTween = PageGroup::FadeAlpha(group, 1.0f, 0.32f, engine::Ease::OutSine, true).OnComplete([self] {
      if (!self) return;
      PageGroup::SetInput(self->pageGroup.Get(), true);
      self->IsAnimating = false;
      self->shown_ = true;
      PageGroup::Select(self->firstSelected ? self->firstSelected->GetGameObject() : nullptr);
    });
    IsAnimating = true;
  } else {
    fadeTween.Kill();
    fadeTween = PageGroup::FadeAlpha(group, 0.0f, 0.32f, engine::Ease::OutSine, true).OnComplete([self] {
      if (!self) return;
      self->IsAnimating = false;
      PageTimeline::Record("pause", false);
      self->SetState(false);
    });
    IsAnimating = true;
    // Dropped as the fade begins, whereas isGamePaused_ holds until SetState(false) at its end, so
    // the game counts as paused while the page is still visible.
    shown_ = false;
    PageGroup::SetInput(group, false);
  }
}

void PausePageController::Return(bool restart) {
  if (LevelPages::IsLoading()) return;
  engine::Tweens::PauseAll();
  // This path does not go through SetState(false), so the time scale of 0 is undone here; the
  // music is left paused.
  engine::Time::SetTimeScale(OriginalTimeScale);
  for (engine::Animator* a : engine::FindObjectsOfType<engine::Animator>()) a->SetEnabled(false);
  if (!Player) Player = MainLine::Instance();
  if (MainLine* line = Player.Get()) {
    if (line->timeline) line->timeline->Stop();
    line->Stopped = true;
    if (line->playerRigidbody) line->playerRigidbody->SetIsKinematic(true);
  }
  if (CameraController* rig = CameraController::Instance()) rig->follow = false;
  if (MainPageController* result = MainPageController::Instance()) result->Return(restart);
}

}  // namespace Veltor::NewUI
