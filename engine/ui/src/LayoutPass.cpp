// Layout of one canvas: sizes bottom-up, then placement top-down, widths before heights.
#include <vector>

#include "Roles.h"
#include "UiPass.h"
#include "UiRun.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_internal {
namespace {

// Walks the hierarchy order backwards, so children have computed their sizes before their parents
// add them up.
template <class F>
void Inputs(const std::vector<RectTransform*>& objects, F&& calc) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    for (const Part<ILayoutElement>& e : RolesOf(**it).elements)
      if (e.On()) calc(*e.part);
}

// Walks parents first, so a child is placed inside a rectangle that is already set. On one object
// the self controllers run before the controllers of its children, which then see its new size.
template <class F>
void Controllers(const std::vector<RectTransform*>& objects, F&& set) {
  for (RectTransform* rt : objects) {
    const Roles& roles = RolesOf(*rt);
    for (const Part<ILayoutController>& c : roles.selfControllers)
      if (c.On()) set(*c.part);
    for (const Part<ILayoutController>& c : roles.controllers)
      if (c.On()) set(*c.part);
  }
}

}  // namespace

// Heights are computed only after widths are set, because a height can depend on the width, as
// with wrapped text.
void RunLayout(const std::vector<RectTransform*>& objects) {
  Inputs(objects, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Controllers(objects, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  Inputs(objects, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Controllers(objects, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine::ui_internal
