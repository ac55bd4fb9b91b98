/*
 * Runs one notice at a time through a chain of callbacks: slide in, stay, slide out, reset.
 * ShowWindow first cancels whatever an earlier call left running, then fills in the content, locks
 * the listed selectables and starts the chain, in which each step is created by the one before it.
 * The running steps are kept in tweens_ and stay_ so that the next call can stop them. Callbacks
 * hold the window by Ref and check it, since it may be destroyed between steps.
 */
#include "ui/transitions/MessageWindow.h"

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "ui/transitions/NoticeTweens.h"

namespace Veltor::NewUI {
// An active registered window wins. Otherwise the first one found outside the persistent scene is
// returned, then a persistent one, and null when there is none, so callers must check.
MessageWindow* MessageWindow::Instance() {
  if (instance && instance->GetGameObject()->ActiveInHierarchy()) return instance.Get();
  MessageWindow* persistent = nullptr;
  for (MessageWindow* w : engine::FindObjectsOfType<MessageWindow>()) {
    if (w->GetGameObject()->GetScene() != engine::SceneManager::PersistentScene()) return w;
    if (!persistent) persistent = w;
  }
  return persistent;
}

void MessageWindow::Awake() {
  // A window that survives loads (the loading page's) does not displace the scene's own.
  if (GetGameObject()->GetScene() != engine::SceneManager::PersistentScene() || !instance) instance = this;
}

void MessageWindow::OnDestroy() {
  // Another window may have registered since, and its entry must survive this one's destruction.
  if (instance.Get() == this) instance = nullptr;
}

void MessageWindow::KillTweens() {
  for (engine::Tween& t : tweens_) t.Kill();
  tweens_.clear();
  // The stay timer has to go too, or an earlier showing would start its slide out in the middle of
  // the new one.
  stay_.Kill();
}

void MessageWindow::Relayout() {
  for (const auto& f : fitters) {
    if (!f) continue;
    // Width comes before height, because the height of wrapped text depends on the width it is
    // given.
    f->SetLayoutHorizontal();
    f->SetLayoutVertical();
  }
}

void MessageWindow::ShowWindow(std::shared_ptr<engine::Sprite> sprite, const std::string& messageKey,
                               std::function<void()> onMessageShown, std::function<void()> onShowDone) {
  KillTweens();
  showing_ = true;
  if (windowObject) windowObject->anchoredPosition = hiddenPosition;
  if (messageImage) messageImage->sprite = std::move(sprite);
  if (messageText) {
    if (auto font = FunctionHelper::GetCurrentLanguageFont(GameLanguageManager::CurrentLanguage(), FontStyle::Medium))
      messageText->font = std::move(font);
    messageText->SetText(GameLanguageManager::GetText(messageKey));
  }
  for (const auto& s : setInteractableObjects)
    if (s) s->interactable = false;
  // The fitters measure the new font and text, so this follows both assignments.
  Relayout();

  engine::Ref<MessageWindow> self = this;
  tweens_.push_back(NoticeTweens::FadeTo(canvasGroup, 1, duration, engine::Ease::OutSine));
  tweens_.push_back(
      NoticeTweens::SlideTo(windowObject, shownPosition, duration, engine::Ease::OutSine)
          .OnComplete([self, onMessageShown = std::move(onMessageShown), onShowDone = std::move(onShowDone)]() mutable {
            // This runs even when the window is already gone. The check comes after it because the
            // callback itself could destroy the window.
            if (onMessageShown) onMessageShown();
            if (!self) return;
            // With the default times the slide in ends at 0.4 s, the stay at 2.4 s and the slide
            // out at 2.8 s.
            self->stay_ = engine::Tweens::DelayedCall(
                self->stayDuration,
                [self, onShowDone = std::move(onShowDone)] {
                  if (!self) return;
                  self->tweens_.push_back(
                      NoticeTweens::FadeTo(self->canvasGroup, 0, self->duration, engine::Ease::InSine));
                  self->tweens_.push_back(NoticeTweens::SlideTo(self->windowObject, self->hiddenPosition,
                                                                self->duration, engine::Ease::InSine)
                                              .OnComplete([self, onShowDone] {
                                                if (!self) return;
                                                for (const auto& s : self->setInteractableObjects)
                                                  if (s) s->interactable = true;
                                                if (onShowDone) onShowDone();
                                                self->ResetWindow();
                                              }));
                },
                true);
          }));
}

void MessageWindow::ResetWindow() {
  showing_ = false;
  if (canvasGroup) canvasGroup->alpha = 0;
  if (windowObject) windowObject->anchoredPosition = hiddenPosition;
  if (messageImage) messageImage->sprite = nullptr;
  if (messageText) messageText->SetText("");
  Relayout();
}

}  // namespace Veltor::NewUI
