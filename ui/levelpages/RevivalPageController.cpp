/*
 * Runs the offer of a revival after a death, and separately the full-screen cover used while the
 * level resets. ShowPage chains a delay, two fades and the countdown, each stage starting the next
 * from its completion. Revive and Cancel are the two answers, with an expired countdown taking the
 * Cancel path, and both end in CancelBasic, which stops the countdown and fades the page out.
 * ResetPage has to come before ShowPage, since it refills the countdown image and hides both
 * groups.
 */
#include "ui/levelpages/RevivalPageController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Cursor.h"
#include "ui/levelpages/MainPageController.h"
#include "ui/levelpages/PageGroup.h"
#include "ui/levelpages/PageTimeline.h"

namespace Veltor::NewUI {
namespace {

// Calls `callback` unless it is empty.
void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// Forgets the cached controller when the hook runs, so the next Instance call looks for a current
// one.
const WorldResetHook RevivalPageController::resetHook_("RevivalPageController", [] { instance = nullptr; });

RevivalPageController* RevivalPageController::Instance() {
  if (!instance) {
    const auto found = engine::FindObjectsOfType<RevivalPageController>(true);
    if (!found.empty()) instance = found.front();
  }
  return instance.Get();
}

void RevivalPageController::Awake() {
  instance = this;
  // One object fills two roles, the cover and the revival page, and each is registered separately;
  // OnDestroy gives each up only if it is still held by this controller.
  CheckpointPages::SetCover(this, this);
  LevelPages::SetRevival(this, this);
  Player = MainLine::Instance();
  // The cover takes clicks only while HideScreen is running; otherwise it would block the
  // interface beneath it even when fully transparent.
  if (hider) hider->raycastTarget = false;
  ResetPage();
}

void RevivalPageController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
  if (CheckpointPages::CurrentCover() == this) CheckpointPages::SetCover(nullptr, nullptr);
  if (LevelPages::Revival() == this) LevelPages::SetRevival(nullptr, nullptr);
}

int RevivalPageController::Count() const {
  // A fill of 1 gives 10, 0.55 gives 6 and 0.04 still gives 1, so 0 appears only when the fill is
  // used up. Without a filling image the count is 0.
  const float fill = filling ? filling->fillAmount : 0.0f;
  return static_cast<int>(std::ceil(fill * 10.0f));
}

bool RevivalPageController::Answerable() const {
  // Both tests are needed: counting_ drops as soon as an answer is given, and the tween check
  // covers a countdown that has ended or been killed.
  return counting_ && engine::Tweens::IsTweening(COUNTDOWN_ID);
}

void RevivalPageController::Update() {
  if (countText) {
    std::string text = std::to_string(Count());
    // Compared first because this runs every frame while the number changes about once a second.
    if (countText->text != text) countText->SetText(std::move(text));
  }
  // Escape does what the decline button does, while the question can be answered.
  if (Answerable() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Cancel();
}

void RevivalPageController::ResetPage() {
  // Stops whatever stage of ShowPage is under way, including its opening delay, before the fill
  // and the groups are set back; a live tween would overwrite those values.
  for (engine::Tween& t : Tweens) t.Kill();
  Tweens.clear();
  counting_ = false;
  if (!Player) Player = MainLine::Instance();
  PageGroup::SetText(questionText.Get(), "gameplay.revive", FontStyle::Medium);
  PageGroup::Hide(pageCanvasGroup.Get());
  PageGroup::Hide(fadeInCanvasGroup.Get());
  if (filling) filling->fillAmount = 1;
  if (Player) {
    const engine::Color theme = Player->CurrentLevelData.themeColor;
    const engine::Color dark = Player->CurrentLevelData.DarkThemeColor();
    for (auto& i : normalColorImage)
      if (i) i->color = theme;
    for (auto& i : darkColorImage)
      if (i) i->color = dark;
  }
}

// The stages are built last to first, because each lambda captures the one that follows it. From
// the call it takes 0.5 s of delay, 0.32 s for the page and 0.32 s for the buttons, so the
// countdown starts after about 1.14 s. Every stage checks self, as the controller may be destroyed
// in between.
void RevivalPageController::ShowPage() {
  PageTimeline::Record("revival", true);
  engine::Ref<RevivalPageController> self = this;
  auto countdownDone = [self] {
    if (self) self->Cancel();
  };
  auto secondStageShown = [self, countdownDone] {
    if (!self) return;
    PageGroup::SetInput(self->fadeInCanvasGroup.Get(), true);
    engine::Image* fill = self->filling.Get();
    // Without the image there is no countdown and counting_ stays false, so Escape does nothing,
    // though the buttons already accept input.
    if (!fill) return;
    engine::Ref<engine::Image> ref = fill;
    self->counting_ = true;
    // The tween starts from the current fill, which ResetPage left at 1. Going linearly to 0 over
    // 10 s removes a tenth each second, which is what Count relies on.
    self->Tweens.push_back(engine::Tweens::To<float>([ref] { return ref ? ref->fillAmount : 0.0f; },
                                                     [ref](const float& v) {
                                                       if (ref) ref->fillAmount = v;
                                                     },
                                                     0.0f, 10.0f)
                               .SetEase(engine::Ease::Linear)
                               .SetId(COUNTDOWN_ID)
                               .SetTarget(fill)
                               .OnComplete(countdownDone));
    PageGroup::Select(self->firstSelected ? self->firstSelected->GetGameObject() : nullptr);
  };
  auto pageShown = [self, secondStageShown] {
    if (!self) return;
    PageGroup::SetInput(self->pageCanvasGroup.Get(), true);
    self->Tweens.push_back(
        PageGroup::FadeAlpha(self->fadeInCanvasGroup.Get(), 1.0f, 0.32f, engine::Ease::OutSine, false)
            .OnComplete(secondStageShown));
  };
  Tweens.push_back(engine::Tweens::DelayedCall(0.5f, [self, pageShown] {
    if (!self) return;
    self->Tweens.push_back(PageGroup::FadeAlpha(self->pageCanvasGroup.Get(), 1.0f, 0.32f, engine::Ease::OutSine, false)
                               .OnComplete(pageShown));
  }));
}

void RevivalPageController::Revive() {
  engine::Cursor::SetVisible(true);
  // Cleared before the line is revived, so Escape in Update can no longer decline an offer already
  // accepted.
  counting_ = false;
  if (MainLine* line = Player ? Player.Get() : MainLine::Instance()) {
    line->Revive();
    line->UIShown = false;
  }
  // The false keeps CheckpointCount, which only a declined offer sets to 0.
  CancelBasic(false);
}

void RevivalPageController::Cancel() {
  counting_ = false;
  MainLine* line = Player ? Player.Get() : MainLine::Instance();
  if (MainPageController* result = MainPageController::Instance()) {
    result->ResetPage(false);
    // With no line or no stored data the result page gets a default LevelData; otherwise a copy is
    // handed over.
    const GameDataStorage::LevelData data =
        line && line->CurrentGameData ? *line->CurrentGameData : GameDataStorage::LevelData();
    result->GameOver(false, data);
    result->ShowPage();
  }
  CancelBasic(true);
}

void RevivalPageController::CancelBasic(bool clearCheckPoint) {
  // Killed by id, so the countdown cannot run out during the fade and call Cancel after a revival.
  engine::Tweens::Kill(COUNTDOWN_ID);
  counting_ = false;
  PageTimeline::Record("revival", false);
  // Input goes off before the 0.5 s fade, so a button still visible cannot give a second answer.
  PageGroup::SetInput(pageCanvasGroup.Get(), false);
  Tweens.push_back(PageGroup::FadeAlpha(pageCanvasGroup.Get(), 0.0f, 0.5f, engine::Ease::InOutSine, false));
  if (clearCheckPoint) {
    if (MainLine* line = Player ? Player.Get() : MainLine::Instance()) line->CheckpointCount = 0;
  }
}

// Calls onFadeIn at once, onFadeInFinished when the cover is opaque and onFadeOutFinished when it
// is clear again. With durations of 0.3 and 0.5 these fall at 0, 0.3 and 0.8 s. Work that must
// stay out of sight belongs in the second callback.
void RevivalPageController::HideScreen(engine::Color color, float fadeInDuration, float fadeOutDuration,
                                       std::function<void()> onFadeIn, std::function<void()> onFadeInFinished,
                                       std::function<void()> onFadeOutFinished) {
  Call(onFadeIn);
  engine::Image* image = hider.Get();
  if (!image) {
    // Nothing to cover the screen with: the steps keep their timing.
    engine::Log::Error("The revival page has no hider; the level resets in view");
    engine::Tweens::DelayedCall(fadeInDuration, std::move(onFadeInFinished), false);
    engine::Tweens::DelayedCall(fadeInDuration + fadeOutDuration, std::move(onFadeOutFinished), false);
    return;
  }
  image->raycastTarget = true;
  image->color = engine::Color(color.r, color.g, color.b, 0);

  engine::Ref<engine::Image> ref = image;
  auto getAlpha = [ref] { return ref ? ref->color.a : 0.0f; };
  auto setAlpha = [ref](const float& a) {
    if (ref) ref->color.a = a;
  };
  // This tween is not kept in Tweens, so a ResetPage made behind the cover does not stop the cover
  // halfway.
  engine::Tweens::To<float>(getAlpha, setAlpha, 1.0f, fadeInDuration)
      .SetEase(engine::Ease::InSine)
      .SetTarget(image)
      .OnComplete([ref, getAlpha, setAlpha, fadeOutDuration, onFadeInFinished = std::move(onFadeInFinished),
                   onFadeOutFinished = std::move(onFadeOutFinished)] {
        // Runs before the fade-out is created, so the change it makes is finished while the screen
        // is still covered.
        Call(onFadeInFinished);
        if (!ref) return;
        engine::Tweens::To<float>(getAlpha, setAlpha, 0.0f, fadeOutDuration)
            .SetEase(engine::Ease::OutSine)
            .SetTarget(ref.Get())
            .OnComplete([ref, onFadeOutFinished] {
              if (ref) ref->raycastTarget = false;
              Call(onFadeOutFinished);
            });
      });
}

}  // namespace Veltor::NewUI
