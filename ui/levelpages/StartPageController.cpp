/*
 * Shows the page that precedes a run and takes it away when the run starts or the player leaves.
 * ResetPage subscribes Hide to the line's OnStart and switches the animators on; FadeInPage brings
 * a hidden page back. Hide and HideWithCallback both cut input and shown_ at once and leave the
 * animators running until the fade is over. All fades go through StartFade and share fade_, so a
 * new one replaces the old.
 */
#include "ui/levelpages/StartPageController.h"

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/pages/LevelPages.h"
#include "ui/levelpages/MainPageController.h"
#include "ui/levelpages/PageGroup.h"
#include "ui/levelpages/PageTimeline.h"

namespace Veltor::NewUI {
namespace {

bool IsMobilePlatform() {
  // Only these two exact names count as mobile; any other platform gets the PC tip.
  const std::string platform = engine::Application::Platform();
  return platform == "Android" || platform == "IPhonePlayer";
}

}  // namespace

// Clears the cached controller when the hook runs, so Instance has to find one anew.
const WorldResetHook StartPageController::resetHook_("StartPageController", [] { instance = nullptr; });

StartPageController* StartPageController::Instance() {
  if (!instance) {
    const auto found = engine::FindObjectsOfType<StartPageController>(true);
    if (!found.empty()) instance = found.front();
  }
  return instance.Get();
}

void StartPageController::Awake() {
  instance = this;
  CheckpointPages::SetStartPage(this, this);
}

void StartPageController::Start() {
  for (auto& a : animators)
    if (a) a->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
  const bool mobile = IsMobilePlatform();
  if (tipPC) tipPC->SetActive(!mobile);
  if (tipAndroid) tipAndroid->SetActive(mobile);
  if (MainLine* line = MainLine::Instance())
    PageGroup::SetText(levelTitle.Get(), line->currentLevelKey, FontStyle::Bold);
  ResetPage();
  PageTimeline::Record("start", true);
  PageGroup::Select(firstSelected ? firstSelected->GetGameObject() : nullptr);
}

void StartPageController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
  if (CheckpointPages::CurrentStartPage() == this) CheckpointPages::SetStartPage(nullptr, nullptr);
  // The line may outlive this page, and its event would otherwise still hold a handler on a
  // destroyed object.
  if (MainLine* line = MainLine::Instance()) line->OnStart.Remove(this, &StartPageController::Hide);
}

void StartPageController::Update() {
  // Escape does what the back button does, while the run has not started and the page is usable.
  if (!shown_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // The group is not interactable during a fade-in, so Escape waits until the buttons work too.
  if (group && !group->interactable) return;
  MainLine* line = MainLine::Instance();
  if (line && (line->Started || !line->allowClick)) return;
  Return();
}

void StartPageController::ResetPage() {
  if (MainLine* line = MainLine::Instance()) {
    // Added once however often the page is reset.
    line->OnStart.Remove(this, &StartPageController::Hide);
    line->OnStart.Add(this, &StartPageController::Hide);
  }
  SetAnimators(true);
}

void StartPageController::StartFade(float end, float duration, bool unscaledTime) {
  // Two live fades would write the same alpha, for example when a run starts during a fade-in.
  fade_.Kill();
  fade_ = PageGroup::FadeAlpha(group.Get(), end, duration, engine::Ease::InOutSine, unscaledTime);
}

// Neither enables the animators nor subscribes Hide again; after an earlier Hide, ResetPage has to
// do both.
void StartPageController::FadeInPage(float duration) {
  PageGroup::SetInput(group.Get(), false);
  if (group) group->alpha = 0;
  // Set before the fade, so IsShown is already true while the page is still transparent.
  shown_ = true;
  PageTimeline::Record("start", true);
  StartFade(1.0f, duration, true);
  engine::Ref<StartPageController> self = this;
  fade_.OnComplete([self] {
    if (!self) return;
    PageGroup::SetInput(self->group.Get(), true);
    PageGroup::Select(self->firstSelected ? self->firstSelected->GetGameObject() : nullptr);
  });
}

void StartPageController::Hide() {
  // Makes the subscription last for one start; ResetPage adds it again for the next.
  if (MainLine* line = MainLine::Instance()) line->OnStart.Remove(this, &StartPageController::Hide);
  PageGroup::SetInput(group.Get(), false);
  shown_ = false;
  PageTimeline::Record("start", false);
  StartFade(0.0f, 0.4f, true);
  engine::Ref<StartPageController> self = this;
  fade_.OnComplete([self] {
    if (self) self->SetAnimators(false);
  });
}

void StartPageController::HideWithCallback(std::function<void()> callback) {
  PageGroup::SetInput(group.Get(), false);
  shown_ = false;
  PageTimeline::Record("start", false);
  StartFade(0.0f, 0.4f, false);
  engine::Ref<StartPageController> self = this;
  fade_.OnComplete([self, callback = std::move(callback)] {
    // The callback does not depend on self, so it runs even if the page was destroyed during the
    // fade.
    if (callback) callback();
    if (self) self->SetAnimators(false);
  });
}

void StartPageController::SetAnimators(bool active) {
  for (auto& a : animators)
    if (a) a->SetEnabled(active);
}

void StartPageController::Return() {
  if (LevelPages::IsLoading()) return;
  if (MainLine* line = MainLine::Instance()) {
    // The line is locked and halted first, so a click during the 0.4 s fade cannot start a run
    // that is about to be left.
    line->allowClick = false;
    line->Started = false;
    line->Stopped = true;
    if (line->playerRigidbody) line->playerRigidbody->SetIsKinematic(true);
  }
  HideWithCallback([] {
    if (MainPageController* result = MainPageController::Instance()) result->Return(false);
  });
}

}  // namespace Veltor::NewUI
