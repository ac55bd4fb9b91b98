/*
 * Answers what size a rectangle asks for on an axis by combining the layout elements on its
 * object. Property holds the common rule: the highest priority that gives a usable value wins, and
 * among equals the largest value.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "src/Roles.h"

namespace engine {
namespace {
template <class F>
float Property(const RectTransform& rect, F&& get, float fallback) {
  if (!rect.GetGameObject()) return fallback;
  float value = fallback;
  int priority = INT32_MIN;
  for (const ui_internal::Part<ILayoutElement>& e : ui_internal::RolesOf(rect).elements) {
    if (!e.On()) continue;
    float v = get(*e.part);
    // Written this way round to reject NaN as well as negatives. Skipping comes before the
    // priority is looked at, so 100 at priority 0 still counts beside -1 at priority 1, while 80
    // at priority 1 would replace it.
    if (!(v >= 0)) continue;
    int p = e.part->LayoutPriority();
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
  // A preferred size of 30 with a minimum of 50 gives 50, so callers can rely on preferred not
  // being below minimum.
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
  // Inactive objects count as ignoring layout and take up no space in a group.
  if (!go || !go->ActiveInHierarchy()) return true;
  for (const auto& i : ui_internal::RolesOf(rect).ignorers)
    if (i.On() && i.part->IgnoreLayout()) return true;
  return false;
}

}  // namespace engine
