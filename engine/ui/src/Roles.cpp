/*
 * Sorts the components of an object by their part in the UI update and caches the result in the
 * rectangle's own slot. RolesOf compares a key made from the component list and casts again only
 * when it differs. ChildRects keeps the children's rectangles in the same Roles, under a second
 * key.
 */
#include "Roles.h"

#include "Access.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBlur.h"

namespace engine::ui_internal {

template <class T>
bool Part<T>::On() const {
  return !behaviour || behaviour->IsActiveAndEnabled();
}
template struct Part<ILayoutElement>;
template struct Part<ILayoutController>;
template struct Part<const ILayoutIgnorer>;

uint64_t ComponentKey(const GameObject& go) {
  uint64_t h = 1469598103934665603ull ^ go.Components().size();
  // Order counts as well as content, so moving a component in the list also gives a new key.
  for (const auto& c : go.Components()) h = (h ^ reinterpret_cast<uintptr_t>(c.get())) * 1099511628211ull;
  return h;
}

uint64_t& Topology() {
  static uint64_t t = 1;
  return t;
}

const Roles& RolesOf(const RectTransform& rt) {
  std::unique_ptr<Roles>& slot = Access::RolesSlot(rt);
  if (!slot) slot = std::make_unique<Roles>();
  Roles& r = *slot;
  GameObject* go = rt.GetGameObject();
  if (!go) return r;
  uint64_t key = ComponentKey(*go);
  if (key == r.key) return r;
  // The Roles object is refilled in place, so references handed out earlier see the new content.
  // This also empties the child cache, which ChildRects then builds again.
  r = Roles{};
  r.key = key;
  for (const auto& comp : go->Components()) {
    Component* c = comp.get();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (auto* x = dynamic_cast<Canvas*>(c)) r.canvas = x;
    if (auto* x = dynamic_cast<Mask*>(c)) r.mask = x;
    if (auto* x = dynamic_cast<RectMask*>(c)) r.rectMask = x;
    if (auto* x = dynamic_cast<CanvasGroup*>(c)) r.groups.push_back(x);
    if (auto* x = dynamic_cast<Graphic*>(c)) {
      r.graphics.push_back(x);
      // Null for a graphic that is no blur, which keeps blurs and graphics at matching indices.
      r.blurs.push_back(dynamic_cast<const UiBlur*>(c));
    }
    if (auto* x = dynamic_cast<UiBehaviour*>(c)) r.uiBehaviours.push_back(x);
    if (auto* x = dynamic_cast<ILayoutElement*>(c)) r.elements.push_back({x, b});
    // The else keeps a self controller out of the second list, or layout would run it twice.
    if (auto* x = dynamic_cast<ILayoutSelfController*>(c))
      r.selfControllers.push_back({x, b});
    else if (auto* y = dynamic_cast<ILayoutController*>(c))
      r.controllers.push_back({y, b});
    if (auto* x = dynamic_cast<ILayoutWatch*>(c)) r.watches.push_back(x);
    if (auto* x = dynamic_cast<const ILayoutIgnorer*>(c)) r.ignorers.push_back({x, b});
  }
  return r;
}

const std::vector<RectTransform*>& ChildRects(const RectTransform& rt) {
  const Roles& r = RolesOf(rt);
  auto& roles = const_cast<Roles&>(r);
  const auto& kids = rt.GetTransform()->Children();
  // Topology is part of the key because a child can gain or lose its RectTransform while the list
  // of children stays the same.
  uint64_t key = (1469598103934665603ull ^ Topology()) * 1099511628211ull ^ kids.size();
  for (Transform* t : kids) key = (key ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
  if (key == roles.childKey && roles.children.size() == kids.size()) return roles.children;
  roles.childKey = key;
  roles.children.clear();
  for (Transform* t : kids) roles.children.push_back(t->GetGameObject()->GetComponent<RectTransform>());
  return roles.children;
}

}  // namespace engine::ui_internal
