#pragma once
// The options page as a whole: opening it over the page it came from, and going back by its back
// button or Escape. The page's settings components start the first time it opens.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Veltor::NewUI {

class OptionsPage : public engine::Behaviour {
 public:
  // The page's own group (on the template's root).
  engine::Ref<engine::CanvasGroup> pageGroup;
  // The page it covers while open, faded out on opening and back in on closing; may be none.
  engine::Ref<engine::CanvasGroup> returnPage;
  // Where the keyboard selection starts when the page opens.
  engine::Ref<engine::Selectable> firstSelected;
  float fadeDuration = 0.3f;
  // For a scene that is only this page: open at once, with nothing to go back to.
  bool openOnStart = false;
  // Drawn in the accent colour: fills as it is, texts lightened so they read on the dark cards.
  std::vector<engine::Ref<engine::Graphic>> accentFills;
  std::vector<engine::Ref<engine::Graphic>> accentTexts;
  engine::SceneEvent onClosed;
  // When the page starts closing (the page it covered is on its way back).
  engine::Event<> closed;

  // The registered page; searches the loaded scenes (inactive objects included) when none is.
  static OptionsPage* Instance();
  // Whether any options page is open (Escape belongs to it then).
  static bool AnyOpen();
  bool IsOpen() const { return open_; }

  void Open();
  void Close();
  // The menu's theme colour, so that the page follows the level it was opened over.
  void SetAccentColor(engine::Color color);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<OptionsPage>& t) {
    t.Field("pageGroup", &OptionsPage::pageGroup)
        .Field("returnPage", &OptionsPage::returnPage)
        .Field("firstSelected", &OptionsPage::firstSelected)
        .Field("fadeDuration", &OptionsPage::fadeDuration)
        .Field("openOnStart", &OptionsPage::openOnStart)
        .Field("accentFills", &OptionsPage::accentFills)
        .Field("accentTexts", &OptionsPage::accentTexts)
        .Field("onClosed", &OptionsPage::onClosed)
        .Method("Open", &OptionsPage::Open)
        .Method("Close", &OptionsPage::Close);
  }

 private:
  engine::Routine SelectWhenShown();
  bool ListOpen() const;

  bool open_ = false;
  bool listWasOpen_ = false;
  static inline engine::Ref<OptionsPage> instance_;
};

}  // namespace Veltor::NewUI
