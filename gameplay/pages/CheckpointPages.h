#pragma once
// What a crown asks of the in-level pages when the line revives. The pages are built above gameplay
// (ui/), so each implements its interface here and registers itself as the current one while it
// lives; a page that is not there is skipped.
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Veltor {

class CheckpointPages {
 public:
  CheckpointPages() = delete;

  // The revival page's full-screen cover.
  class Cover {
   public:
    virtual ~Cover() = default;
    // Calls `onFadeIn` at once, fades the cover in, calls `onFadeInFinished`, fades it out and
    // calls `onFadeOutFinished`.
    virtual void HideScreen(engine::Color color, float fadeInDuration, float fadeOutDuration,
                            std::function<void()> onFadeIn, std::function<void()> onFadeInFinished,
                            std::function<void()> onFadeOutFinished) = 0;
  };
  class StartPage {
   public:
    virtual ~StartPage() = default;
    virtual void ResetPage() = 0;
    virtual void FadeInPage(float duration) = 0;
  };

  // The current implementation, or none once its component has been destroyed; `owner` none
  // unregisters.
  static Cover* CurrentCover();
  static void SetCover(engine::Component* owner, Cover* cover);
  static StartPage* CurrentStartPage();
  static void SetStartPage(engine::Component* owner, StartPage* page);
};

}  // namespace Veltor
