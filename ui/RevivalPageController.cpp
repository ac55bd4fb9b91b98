/*
 * Covers the screen with one image while a level resets and reports each stage through callbacks.
 * Awake registers the object both as the shared instance and as the cover in CheckpointPages, and
 * OnDestroy withdraws both. HideScreen chains two alpha tweens on hider: up to 1, then the
 * callback for the covered screen, then down to 0 and the last callback.
 */
#include "ui/RevivalPageController.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tweens.h"

namespace Veltor::NewUI {
namespace {

// Calls `callback` unless it is empty.
void Call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// Drops the static reference, so the next Instance call searches the scene again.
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
  CheckpointPages::SetCover(this, this);
  Player = MainLine::Instance();
  if (hider) hider->raycastTarget = false;
}

void RevivalPageController::OnDestroy() {
  // Only the registered object clears the registration, so destroying an older page leaves its
  // successor in place.
  if (instance.Get() == this) instance = nullptr;
  if (CheckpointPages::CurrentCover() == this) CheckpointPages::SetCover(nullptr, nullptr);
}

void RevivalPageController::HideScreen(engine::Color color, float fadeInDuration, float fadeOutDuration,
                                       std::function<void()> onFadeIn, std::function<void()> onFadeInFinished,
                                       std::function<void()> onFadeOutFinished) {
  Call(onFadeIn);
  engine::Image* image = hider.Get();
  if (!image) {
    // Nothing to cover the screen with: the steps keep their timing.
    engine::Log::Error("The revival page has no hider; the level resets in view");
    engine::Tweens::DelayedCall(fadeInDuration, std::move(onFadeInFinished), false);
    // Both delays count from now: fades of 0.5 and 1.0 seconds give calls at 0.5 and 1.5 seconds.
    engine::Tweens::DelayedCall(fadeInDuration + fadeOutDuration, std::move(onFadeOutFinished), false);
    return;
  }
  // Ray casts are caught from the start of the fade, while the image is still transparent.
  image->raycastTarget = true;
  image->color = engine::Color(color.r, color.g, color.b, 0);

  // The tweens hold this reference and test it at each use, because the image may be destroyed
  // while they run.
  engine::Ref<engine::Image> ref = image;
  auto getAlpha = [ref] { return ref ? ref->color.a : 0.0f; };
  auto setAlpha = [ref](const float& a) {
    if (ref) ref->color.a = a;
  };
  engine::Tweens::To<float>(getAlpha, setAlpha, 1.0f, fadeInDuration)
      .SetEase(engine::Ease::InSine)
      .SetTarget(image)
      .OnComplete([ref, getAlpha, setAlpha, fadeOutDuration, onFadeInFinished = std::move(onFadeInFinished),
                   onFadeOutFinished = std::move(onFadeOutFinished)] {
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
