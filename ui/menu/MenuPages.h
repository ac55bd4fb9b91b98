#pragma once
// The menu's pages around the level page: it places the options page and the quit question from
// their templates, and routes the back key to whichever page is in front.
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/options/OptionsPage.h"
#include "ui/transitions/PageTransition.h"
#include "ui/transitions/QuitAsk.h"

namespace Veltor::NewUI {

class MenuPages : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> pageParent;
  engine::Ref<engine::CanvasGroup> levelPage;
  engine::Ref<engine::CanvasGroup> searchPage;
  // The transition that opened the search page; going back runs it backwards.
  engine::Ref<PageTransition> searchTransition;
  // Loaded when the menu starts rather than with the scene, so that a page that cannot be built
  // leaves the rest of the menu working.
  std::string optionsTemplate = "Prefabs/OptionsPage";
  std::string quitAskTemplate = "Prefabs/QuitAsk";

  engine::Ref<OptionsPage> Options;
  engine::Ref<QuitAsk> Question;

  void OpenOptions();
  void AskQuit();
  void CloseSearch();
  bool SearchShown() const;
  bool LevelPageShown() const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  static void Reflect(engine::TypeBuilder<MenuPages>& t) {
    t.Field("pageParent", &MenuPages::pageParent)
        .Field("levelPage", &MenuPages::levelPage)
        .Field("searchPage", &MenuPages::searchPage)
        .Field("searchTransition", &MenuPages::searchTransition)
        .Field("optionsTemplate", &MenuPages::optionsTemplate)
        .Field("quitAskTemplate", &MenuPages::quitAskTemplate)
        .Method("OpenOptions", &MenuPages::OpenOptions)
        .Method("AskQuit", &MenuPages::AskQuit)
        .Method("CloseSearch", &MenuPages::CloseSearch);
  }

 private:
  static bool Shown(const engine::CanvasGroup* group);
  // The back key of the frame that closed a page belongs to that page.
  bool frontPageOpenedBefore_ = false;
};

}  // namespace Veltor::NewUI
