#pragma once
// Greets the logged-in player once per run of the application: the name on the first line, the
// welcome text on the second, with the avatar, sliding in and out like the message window.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Veltor::NewUI {

class WelcomeWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> windowObject;
  engine::Ref<engine::RawImage> avatar;
  engine::Ref<engine::Text> welcomeText;
  std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;
  engine::Vector2 hiddenPosition;
  engine::Vector2 shownPosition;
  float duration = 0.4f;
  float stayDuration = 2.0f;

  // False at application start; set once the greeting has been scheduled.
  static inline bool Showed = false;

  void Welcome();
  void StartWelcome();
  void ShowWindow(std::shared_ptr<engine::Texture> userAvatar, const std::string& message);
  void ResetWindow();

  static void Reflect(engine::TypeBuilder<WelcomeWindow>& t) {
    t.Field("canvasGroup", &WelcomeWindow::canvasGroup)
        .Field("windowObject", &WelcomeWindow::windowObject)
        .Field("avatar", &WelcomeWindow::avatar)
        .Field("welcomeText", &WelcomeWindow::welcomeText)
        .Field("fitters", &WelcomeWindow::fitters)
        .Field("hiddenPosition", &WelcomeWindow::hiddenPosition)
        .Field("shownPosition", &WelcomeWindow::shownPosition)
        .Field("duration", &WelcomeWindow::duration)
        .Field("stayDuration", &WelcomeWindow::stayDuration)
        .Method("Welcome", &WelcomeWindow::Welcome)
        .Method("StartWelcome", &WelcomeWindow::StartWelcome)
        .Method("ResetWindow", &WelcomeWindow::ResetWindow);
  }

 private:
  void KillTweens();
  void Relayout();

  std::vector<engine::Tween> tweens_;
  engine::Sequence stay_;
};

}  // namespace Veltor::NewUI
