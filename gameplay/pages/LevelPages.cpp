/*
 * Keeps one registration slot for each of the four in-level page interfaces and answers two
 * yes-or-no questions from them. Page controllers register through the setters, callers fetch the
 * current page through the getters, and a world reset empties the slots.
 */
#include "gameplay/pages/LevelPages.h"

#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/PageSlot.h"

namespace Veltor {
namespace {

PageSlot<LevelPages::PausePage>& PauseSlot() {
  static PageSlot<LevelPages::PausePage> s;
  return s;
}
PageSlot<LevelPages::RevivalPage>& RevivalSlot() {
  static PageSlot<LevelPages::RevivalPage> s;
  return s;
}
PageSlot<LevelPages::ResultPage>& ResultSlot() {
  static PageSlot<LevelPages::ResultPage> s;
  return s;
}
PageSlot<LevelPages::LoadingPage>& LoadingSlot() {
  static PageSlot<LevelPages::LoadingPage> s;
  return s;
}

}  // namespace

// The slots are static and outlast a level reload, so they are emptied here; passing null for both
// arguments clears the owner and the page pointer together.
const WorldResetHook kReset("LevelPages", [] {
  PauseSlot().Set(nullptr, nullptr);
  RevivalSlot().Set(nullptr, nullptr);
  ResultSlot().Set(nullptr, nullptr);
  LoadingSlot().Set(nullptr, nullptr);
});

LevelPages::PausePage* LevelPages::Pause() {
  return PauseSlot().Get();
}
void LevelPages::SetPause(engine::Component* owner, PausePage* page) {
  PauseSlot().Set(owner, page);
}
LevelPages::RevivalPage* LevelPages::Revival() {
  return RevivalSlot().Get();
}
void LevelPages::SetRevival(engine::Component* owner, RevivalPage* page) {
  RevivalSlot().Set(owner, page);
}
LevelPages::ResultPage* LevelPages::Result() {
  return ResultSlot().Get();
}
void LevelPages::SetResult(engine::Component* owner, ResultPage* page) {
  ResultSlot().Set(owner, page);
}
LevelPages::LoadingPage* LevelPages::Loading() {
  return LoadingSlot().Get();
}
void LevelPages::SetLoading(engine::Component* owner, LoadingPage* page) {
  LoadingSlot().Set(owner, page);
}

// Fetches the page once and tests it before the call, so with an empty pause slot the answer is
// false.
bool LevelPages::IsGamePaused() {
  PausePage* p = Pause();
  return p && p->IsGamePaused();
}

bool LevelPages::IsLoading() {
  LoadingPage* p = Loading();
  return p && p->IsLoading();
}

}  // namespace Veltor
