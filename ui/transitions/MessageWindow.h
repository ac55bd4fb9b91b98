#pragma once
// A slide-in notice: an icon and a localized message slide in, stay for a while (real time), and
// slide out; the listed selectables are locked while it shows.
#include <functional>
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Veltor::NewUI {

class MessageWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> windowObject;
  engine::Ref<engine::Image> messageImage;
  engine::Ref<engine::Text> messageText;
  std::vector<engine::Ref<engine::Selectable>> setInteractableObjects;
  std::vector<engine::Ref<engine::ContentSizeFitter>> fitters;
  engine::Vector2 hiddenPosition;
  engine::Vector2 shownPosition;
  float duration = 0.4f;
  float stayDuration = 2.0f;

  // The window of the current scene: the registered one while it is active, else an active one
  // found in the loaded scenes (the scene's own before one that survives loads).
  static MessageWindow* Instance();

  void ShowWindow(std::shared_ptr<engine::Sprite> sprite, const std::string& messageKey,
                  std::function<void()> onMessageShown = {}, std::function<void()> onShowDone = {});
  void ResetWindow();
  // Showing, from the start of the slide in to the end of the slide out.
  bool IsShowing() const { return showing_; }

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<MessageWindow>& t) {
    t.Field("canvasGroup", &MessageWindow::canvasGroup)
        .Field("windowObject", &MessageWindow::windowObject)
        .Field("messageImage", &MessageWindow::messageImage)
        .Field("messageText", &MessageWindow::messageText)
        .Field("setInteractableObjects", &MessageWindow::setInteractableObjects)
        .Field("fitters", &MessageWindow::fitters)
        .Field("hiddenPosition", &MessageWindow::hiddenPosition)
        .Field("shownPosition", &MessageWindow::shownPosition)
        .Field("duration", &MessageWindow::duration)
        .Field("stayDuration", &MessageWindow::stayDuration)
        .Method("ResetWindow", &MessageWindow::ResetWindow);
  }

 private:
  void KillTweens();
  void Relayout();

  static inline engine::Ref<MessageWindow> instance;
  std::vector<engine::Tween> tweens_;
  engine::Sequence stay_;
  bool showing_ = false;
};

}  // namespace Veltor::NewUI
