#pragma once
// What the line player asks of the in-level pages. The pages are built above gameplay (ui/), so the
// line cannot include them: each page controller implements its interface here and registers
// itself as the current one while it lives. A page that is not there is simply skipped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "storage/GameDataStorage.h"

namespace Veltor {

class LevelPages {
 public:
  LevelPages() = delete;

  class PausePage {
   public:
    virtual ~PausePage() = default;
    virtual bool IsGamePaused() const = 0;
    virtual void SetGameState(bool pause) = 0;
  };
  class RevivalPage {
   public:
    virtual ~RevivalPage() = default;
    virtual void ResetPage() = 0;
    virtual void ShowPage() = 0;
  };
  class ResultPage {
   public:
    virtual ~ResultPage() = default;
    virtual void ResetPage(bool animate) = 0;
    virtual void GameOver(bool won, const NewUI::GameDataStorage::LevelData& data) = 0;
    virtual void ShowPage() = 0;
  };
  class LoadingPage {
   public:
    virtual ~LoadingPage() = default;
    virtual bool IsLoading() const = 0;
  };

  // The current implementation, or none once its component has been destroyed. `owner` is the
  // component that implements the page (usually the page itself); none unregisters.
  static PausePage* Pause();
  static void SetPause(engine::Component* owner, PausePage* page);
  static RevivalPage* Revival();
  static void SetRevival(engine::Component* owner, RevivalPage* page);
  static ResultPage* Result();
  static void SetResult(engine::Component* owner, ResultPage* page);
  static LoadingPage* Loading();
  static void SetLoading(engine::Component* owner, LoadingPage* page);

  // Convenience for the line: a missing pause page is not paused, a missing loading page not loading.
  static bool IsGamePaused();
  static bool IsLoading();
};

}  // namespace Veltor
