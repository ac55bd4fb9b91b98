#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F>
void WalkGroups(const GameObject& object, F&& visit) {
  for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      visit(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float a = 1;
  WalkGroups(object, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject& object) {
  bool b = true;
  WalkGroups(object, [&](const CanvasGroup& g) { b = b && g.blocksRaycasts; });
  return b;
}

bool CanvasGroup::GroupInteractable(const GameObject& object) {
  bool b = true;
  WalkGroups(object, [&](const CanvasGroup& g) { b = b && g.interactable; });
  return b;
}

}  // namespace engine
