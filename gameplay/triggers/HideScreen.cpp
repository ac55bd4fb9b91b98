/*
 * Contact with an object carrying MainLine builds a transparent cover, starts its fade-in and
 * schedules FadeOut. The fade-out leads to Destroy whether it completes or is killed, and Destroy
 * removes the canvas and clears the references that mark a cover as up.
 */
#include "gameplay/triggers/HideScreen.h"

#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "gameplay/line/MainLine.h"
#include "gameplay/triggers/FunctionHelperImage.h"

namespace Veltor {
namespace {
// Both lambdas hold the raw pointer, so the tween must not run on after the image is destroyed.
engine::Tween FadeAlpha(engine::Image* image, float end, float duration) {
  return engine::Tweens::To<float>([image] { return image->color.a; }, [image](const float& a) { image->color.a = a; },
                                   end, duration)
      .SetTarget(image);
}
}  // namespace

void HideScreen::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject()->GetComponent<MainLine>()) return;
  // A second pass while a cover is up replaces it rather than leaving the first on screen for good.
  if (canvas) {
    // The pending call belongs to the old cover; left in place, it would fade the new one too
    // soon.
    CancelInvoke(&HideScreen::FadeOut);
    fadeIn_.Kill();
    fadeOut.Kill();
    // Killing a running fade-out may have come here already through OnKill; this call then finds
    // canvas null and destroys nothing.
    Destroy();
  }
  image = NewUI::FunctionHelperImage::InstantiateImage(color, true);
  canvas = image->GetTransform()->Parent()->GetGameObject();
  fadeIn_ = FadeAlpha(image.Get(), 1, fadeInDuration).SetEase(engine::Ease::InSine);
  // With the defaults, FadeOut starts 1 + 2 = 3 seconds after contact and takes 1 more.
  Invoke(&HideScreen::FadeOut, fadeInDuration + duration);
}

void HideScreen::FadeOut() {
  if (!image) {
    Destroy();
    return;
  }
  // Killed early (revival kills every tween), the cover must still go rather than stay on screen.
  fadeOut = FadeAlpha(image.Get(), 0, fadeOutDuration)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([this] { Destroy(); })
                .OnKill([this, self = engine::Ref<HideScreen>(this)] {
                  if (self) Destroy();
                });
}

void HideScreen::Destroy() {
  if (canvas) engine::Destroy(canvas.Get());
  canvas = nullptr;
  image = nullptr;
  fadeOut.Reset();
}

void HideScreen::OnDestroy() {
  fadeIn_.Kill();
  fadeOut.Kill();
  if (canvas) engine::Destroy(canvas.Get());
}

void HideScreen::Reflect(engine::TypeBuilder<HideScreen>& t) {
  t.Field("color", &HideScreen::color)
      .Field("fadeInDuration", &HideScreen::fadeInDuration)
      .Field("duration", &HideScreen::duration)
      .Field("fadeOutDuration", &HideScreen::fadeOutDuration)
      .Method("FadeOut", &HideScreen::FadeOut)
      .Method("Destroy", &HideScreen::Destroy);
}

}  // namespace Veltor
