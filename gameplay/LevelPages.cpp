/*
 * Keeps the level's current pause, revival, result and loading pages. Each sits in a
 * function-local static slot that pairs a raw page pointer with a tracked owner component: setters
 * fill or clear the slot, and getters return null when it is empty or its owner is gone. The
 * paused and loading queries go through those getters, so they answer false when no page is set.
 */
#include "gameplay/LevelPages.h"

namespace Veltor {
namespace {

// A page and the component whose lifetime it shares.
template <class Page>
struct Slot {
  engine::Ref<engine::Component> owner;
  // Not owned: the slot never deletes it, so the page must live as long as its owner.
  Page* page = nullptr;

  Page* Get() const { return owner ? page : nullptr; }
  // Both arguments are needed; if either is null the slot drops the page it held.
  void Set(engine::Component* o, Page* p) {
    owner = (o && p) ? engine::Ref<engine::Component>(o) : engine::Ref<engine::Component>();
    page = (o && p) ? p : nullptr;
  }
};

Slot<LevelPages::PausePage>& PauseSlot() {
  static Slot<LevelPages::PausePage> s;
  return s;
}
Slot<LevelPages::RevivalPage>& RevivalSlot() {
  static Slot<LevelPages::RevivalPage> s;
  return s;
}
Slot<LevelPages::ResultPage>& ResultSlot() {
  static Slot<LevelPages::ResultPage> s;
  return s;
}
Slot<LevelPages::LoadingPage>& LoadingSlot() {
  static Slot<LevelPages::LoadingPage> s;
  return s;
}

}  // namespace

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

bool LevelPages::IsGamePaused() {
  PausePage* p = Pause();
  return p && p->IsGamePaused();
}

bool LevelPages::IsLoading() {
  LoadingPage* p = Loading();
  return p && p->IsLoading();
}

}  // namespace Veltor
