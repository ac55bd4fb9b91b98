/*
 * Holds the current screen cover and start page, each as a raw pointer paired with a tracked owner
 * component. Setters replace the pair, and getters return null once the owner is gone, so callers
 * must check the result at each use.
 */
#include "gameplay/CheckpointPages.h"

#include "engine/core/Ref.h"

namespace Veltor {
namespace {

// A page and the component whose lifetime it shares.
template <class Page>
struct Slot {
  engine::Ref<engine::Component> owner;
  Page* page = nullptr;

  Page* Get() const { return owner ? page : nullptr; }
  // A null owner or a null page clears both, so passing a null page empties the slot.
  void Set(engine::Component* o, Page* p) {
    owner = (o && p) ? engine::Ref<engine::Component>(o) : engine::Ref<engine::Component>();
    page = (o && p) ? p : nullptr;
  }
};

Slot<CheckpointPages::Cover>& CoverSlot() {
  static Slot<CheckpointPages::Cover> s;
  return s;
}
Slot<CheckpointPages::StartPage>& StartSlot() {
  static Slot<CheckpointPages::StartPage> s;
  return s;
}

}  // namespace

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
