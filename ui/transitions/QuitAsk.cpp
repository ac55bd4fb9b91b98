#include "ui/transitions/QuitAsk.h"

#include "gameplay/pages/LevelPages.h"

namespace Veltor::NewUI {

void QuitAsk::Awake() {
  Transiter = GetComponent<PageTransition>();
}

bool QuitAsk::Shown(const std::vector<engine::Ref<engine::CanvasGroup>>& groups) {
  for (const auto& g : groups)
    if (g && (!g->GetGameObject()->ActiveInHierarchy() || !g->interactable || g->alpha < 0.999f)) return false;
  return true;
}

void QuitAsk::Update() {
  // Not while a load covers the screen: the question would open over the next scene.
  if (!Transiter || LevelPages::IsLoading()) return;
  const bool questionShown = Faded && Shown(Transiter->fadeOutCanvasGroups);
  if (selectPending_ && questionShown) {
    selectPending_ = false;
    if (firstSelected) firstSelected->Select();
  }
  if (!engine::Input::GetKeyDown(quitAskKey)) return;
  if (Faded) {
    if (questionShown) Invoke();
    return;
  }
  Open();
}

bool QuitAsk::Open() {
  // Another page (options, search) over the covered one takes the key itself.
  if (!Transiter || Faded || LevelPages::IsLoading() || !Shown(Transiter->fadeInCanvasGroups)) return false;
  Faded = true;
  selectPending_ = true;
  Transiter->TransitForward();
  return true;
}

void QuitAsk::LaterInvoke(float waitTime) {
  engine::Behaviour::Invoke(&QuitAsk::Invoke, waitTime);
}

void QuitAsk::Invoke() {
  cancelEvent.Invoke();
}

}  // namespace Veltor::NewUI
