/*
 * Awake builds the options page and the quit question, and Update then gives each press of the
 * back key to at most one receiver. The order is the options page, the open question, the search
 * page and last the level page, where the key asks whether to quit. LateUpdate records whether an
 * options page was open, for use in the next frame.
 */
#include "ui/menu/MenuPages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "gameplay/pages/LevelPages.h"

namespace Veltor::NewUI {

void MenuPages::Awake() {
  engine::Transform* parent = pageParent.Get();
  if (auto options = engine::Resources::Load<engine::Template>(optionsTemplate)) {
    if (engine::GameObject* made = engine::Instantiate(*options, parent)) {
      Options = made->GetComponent<OptionsPage>();
      // Tells the options page which page to return to.
      if (Options) Options->returnPage = levelPage;
    }
  }
  if (!Options) engine::Log::Error("[MenuPages] the menu has no options page");
  if (auto question = engine::Resources::Load<engine::Template>(quitAskTemplate)) {
    if (engine::GameObject* made = engine::Instantiate(*question, parent)) {
      Question = made->GetComponent<QuitAsk>();
      if (Question) {
        // The back key is routed here, so that it never opens the question over another page.
        Question->quitAskKey = engine::KeyCode::None;
        if (auto* transition = made->GetComponent<PageTransition>()) transition->fadeInCanvasGroups = {levelPage};
      }
    }
  }
  if (!Question) engine::Log::Error("[MenuPages] the menu has no quit question");
}

// The threshold lets a page count as shown just before full opacity: 0.995 passes, 0.98 does not.
bool MenuPages::Shown(const engine::CanvasGroup* group) {
  return group && group->GetGameObject()->ActiveInHierarchy() && group->alpha > 0.99f && group->interactable;
}

bool MenuPages::SearchShown() const {
  return Shown(searchPage.Get());
}
bool MenuPages::LevelPageShown() const {
  return Shown(levelPage.Get());
}

void MenuPages::OpenOptions() {
  // Options is empty when Awake could not build the page, and the call then does nothing.
  if (Options) Options->Open();
}

void MenuPages::AskQuit() {
  if (Question) Question->Open();
}

void MenuPages::CloseSearch() {
  if (searchTransition) searchTransition->TransitBackward();
}

void MenuPages::Update() {
  if (LevelPages::IsLoading() || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // The options page takes its own back key, also in the frame it closed on it.
  if (frontPageOpenedBefore_ || OptionsPage::AnyOpen()) return;
  if (Question && Question->Faded) {
    Question->Invoke();
    return;
  }
  if (SearchShown()) {
    CloseSearch();
    return;
  }
  if (LevelPageShown()) AskQuit();
}

void MenuPages::LateUpdate() {
  // Recorded after the frame's updates. If the options page closes on Escape before Update runs
  // here, AnyOpen is already false, but the value from the frame before is still true and the key
  // is not used twice.
  frontPageOpenedBefore_ = OptionsPage::AnyOpen();
}

}  // namespace Veltor::NewUI
