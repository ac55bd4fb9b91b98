#pragma once
// The quit question: the back key fades it in over the page it covers through the PageTransition on
// the same object (that page is the transition's fadeInCanvasGroups; the question its
// fadeOutCanvasGroups). Its controls close it with SetFaded(false) or raise cancelEvent; the back
// key pressed again while it is fully shown raises cancelEvent too, as its cancel button does.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "ui/transitions/PageTransition.h"

namespace Veltor::NewUI {

class QuitAsk : public engine::Behaviour {
 public:
  engine::KeyCode quitAskKey = engine::KeyCode::Escape;
  engine::SceneEvent cancelEvent;
  engine::Ref<PageTransition> Transiter;
  // Gets the keyboard selection once the question has faded in.
  engine::Ref<engine::Selectable> firstSelected;
  // The question is open.
  bool Faded = false;

  void SetFaded(bool faded) { Faded = faded; }
  // What the back key does while the question is closed: opens it over the covered page when that
  // page is fully shown; false when it did not open.
  bool Open();
  // After `waitTime` seconds of game time, Invoke.
  void LaterInvoke(float waitTime);
  // Raises cancelEvent.
  void Invoke();

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<QuitAsk>& t) {
    t.Field("quitAskKey", &QuitAsk::quitAskKey)
        .Field("cancelEvent", &QuitAsk::cancelEvent)
        .Field("firstSelected", &QuitAsk::firstSelected)
        .Field("Faded", &QuitAsk::Faded)
        .Method("SetFaded", &QuitAsk::SetFaded)
        .Method("Open", &QuitAsk::OpenQuestion)
        .Method("LaterInvoke", &QuitAsk::LaterInvoke)
        .Method("Invoke", &QuitAsk::Invoke);
  }

 private:
  void OpenQuestion() { Open(); }
  // Every group of that side is active and has finished fading in.
  static bool Shown(const std::vector<engine::Ref<engine::CanvasGroup>>& groups);

  bool selectPending_ = false;
};

}  // namespace Veltor::NewUI
