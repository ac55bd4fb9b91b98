/*
 * Keeps the current cover and start page in two function-local static slots, which the setters
 * fill, the getters read and a world reset empties.
 */
#include "gameplay/pages/CheckpointPages.h"

#include "gameplay/line/WorldResetHook.h"
#include "gameplay/pages/PageSlot.h"

namespace Veltor {
namespace {

// Being a function-local static, the slot is built on first use, so it is ready whatever order
// static initialisers run in.
PageSlot<CheckpointPages::Cover>& CoverSlot() {
  static PageSlot<CheckpointPages::Cover> s;
  return s;
}
PageSlot<CheckpointPages::StartPage>& StartSlot() {
  static PageSlot<CheckpointPages::StartPage> s;
  return s;
}

}  // namespace

const WorldResetHook kReset("CheckpointPages", [] {
  CoverSlot().Set(nullptr, nullptr);
  StartSlot().Set(nullptr, nullptr);
});

CheckpointPages::Cover* CheckpointPages::CurrentCover() {
  return CoverSlot().Get();
}
void CheckpointPages::SetCover(engine::Component* owner, Cover* cover) {
  CoverSlot().Set(owner, cover);
}
CheckpointPages::StartPage* CheckpointPages::CurrentStartPage() {
  return StartSlot().Get();
}
void CheckpointPages::SetStartPage(engine::Component* owner, StartPage* page) {
  StartSlot().Set(owner, page);
}

}  // namespace Veltor
