#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {
namespace {
template <class F>
float Property(const RectTransform& rect, F&& get, float fallback) {
  GameObject* go = rect.GetGameObject();
  if (!go) return fallback;
  float value = fallback;
  int priority = INT32_MIN;
  for (const auto& c : go->Components()) {
    auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e) continue;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
    float v = get(*e);
    if (!(v >= 0)) continue;
    int p = e->LayoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(
                         rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                   : Property(
                         rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float pref = axis == 0 ? Property(
                               rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                         : Property(
                               rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Property(
                         rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                   : Property(
                         rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  GameObject* go = rect.GetGameObject();
  if (!go || !go->ActiveInHierarchy()) return true;
  for (const auto& c : go->Components()) {
    auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get());
    if (!i) continue;
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
    if (i->IgnoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
