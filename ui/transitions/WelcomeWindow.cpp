/*
 * Shows a greeting that slides in, waits and slides out again by itself. Welcome clears the window
 * and schedules StartWelcome, which builds the text and passes it to ShowWindow. From there
 * completion callbacks drive the rest, ending in ResetWindow. The static Showed flag is shared by
 * all instances, so one greeting scheduled anywhere blocks later ones.
 */
#include "ui/transitions/WelcomeWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/tween/Tweens.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/transitions/NoticeTweens.h"

namespace Veltor::NewUI {
namespace {

bool IsBlank(const std::string& text) {
  // Empty text counts as blank, since all_of is true on an empty range. Taking unsigned char
  // matters because isspace is undefined for negative char values, such as UTF-8 bytes where char
  // is signed.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void WelcomeWindow::Welcome() {
  ResetWindow();
  if (Showed) return;
  Invoke(&WelcomeWindow::StartWelcome, 0.3f);
  Showed = true;
}

void WelcomeWindow::StartWelcome() {
  CancelInvoke(&WelcomeWindow::StartWelcome);
  const std::string name = IsBlank(FunctionHelper::UserName) ? "user" : FunctionHelper::UserName;
  ShowWindow(FunctionHelper::UserAvatar, name + "\n" + GameLanguageManager::GetText("login.welcome"));
}

void WelcomeWindow::KillTweens() {
  for (engine::Tween& t : tweens_) t.Kill();
  tweens_.clear();
  // The pending stay call must go too, or it would start sliding out the next message early.
  stay_.Kill();
}

void WelcomeWindow::Relayout() {
  for (const auto& f : fitters) {
    if (!f) continue;
    f->SetLayoutHorizontal();
    f->SetLayoutVertical();
  }
}

void WelcomeWindow::ShowWindow(std::shared_ptr<engine::Texture> userAvatar, const std::string& message) {
  KillTweens();
  if (windowObject) windowObject->anchoredPosition = hiddenPosition;
  if (avatar) avatar->texture = std::move(userAvatar);
  if (welcomeText) welcomeText->SetText(message);
  Relayout();
  engine::Ref<WelcomeWindow> self = this;
  tweens_.push_back(NoticeTweens::FadeTo(canvasGroup, 1, duration, engine::Ease::OutSine));
  // With the default values this takes 0.4 s in, 2.0 s waiting and 0.4 s out, 2.8 s in total. Each
  // callback tests self first because the window may be gone by then.
  tweens_.push_back(
      NoticeTweens::SlideTo(windowObject, shownPosition, duration, engine::Ease::OutSine).OnComplete([self] {
        if (!self) return;
        self->stay_ = engine::Tweens::DelayedCall(
            self->stayDuration,
            [self] {
              if (!self) return;
              self->tweens_.push_back(NoticeTweens::FadeTo(self->canvasGroup, 0, self->duration, engine::Ease::InSine));
              self->tweens_.push_back(
                  NoticeTweens::SlideTo(self->windowObject, self->hiddenPosition, self->duration, engine::Ease::InSine)
                      .OnComplete([self] {
                        if (self) self->ResetWindow();
                      }));
            },
            true);
      }));
}

void WelcomeWindow::ResetWindow() {
  if (canvasGroup) canvasGroup->alpha = 0;
  if (windowObject) windowObject->anchoredPosition = hiddenPosition;
  if (avatar) avatar->texture = nullptr;
  if (welcomeText) {
    welcomeText->SetText("");
    if (auto font = FunctionHelper::GetCurrentLanguageFont(GameLanguageManager::CurrentLanguage(), FontStyle::Medium))
      welcomeText->font = std::move(font);
  }
  // Runs last because the fitted size depends on both text and font.
  Relayout();
}

}  // namespace Veltor::NewUI
