/*
 * Combines the CanvasGroup settings that apply to an object by walking from it towards the root.
 * WalkGroups picks the groups that count, and the three Group queries fold them into a product or
 * a logical and, so an object without groups gets alpha 1 and true. A separate registry of all
 * groups lets AnyGroupBlocksInteraction answer without a walk.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<const CanvasGroup*>& Groups() {
  static std::vector<const CanvasGroup*> all;
  return all;
}

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F>
void WalkGroups(const GameObject& object, F&& visit) {
  for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      visit(*g);
      // Only noted here, so the other groups on the same object still count before the walk ends.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

CanvasGroup::CanvasGroup() {
  Groups().push_back(this);
}

CanvasGroup::~CanvasGroup() {
  std::erase(Groups(), this);
}

bool CanvasGroup::AnyGroupBlocksInteraction() {
  return std::any_of(Groups().begin(), Groups().end(),
                     [](const CanvasGroup* g) { return !g->interactable && g->Enabled(); });
}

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
