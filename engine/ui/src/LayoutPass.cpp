// Layout of one canvas: sizes bottom-up, then placement top-down, widths before heights.
#include <vector>

#include "UiPass.h"
#include "UiRun.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui_internal {
namespace {

bool Enabled(const Component* c) {
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->IsActiveAndEnabled();
}

template <class F>
void Inputs(const std::vector<GameObject*>& objects, F&& calc) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    for (const auto& c : (*it)->Components())
      if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && Enabled(c.get())) calc(*e);
}

template <class F>
void Controllers(const std::vector<GameObject*>& objects, F&& set) {
  for (GameObject* go : objects) {
    for (const auto& c : go->Components())
      if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get()); s && Enabled(c.get())) set(*s);
    for (const auto& c : go->Components()) {
      auto* l = dynamic_cast<ILayoutController*>(c.get());
      if (l && !dynamic_cast<ILayoutSelfController*>(c.get()) && Enabled(c.get())) set(*l);
    }
    Touch();
  }
}

}  // namespace

void RunLayout(const std::vector<GameObject*>& objects) {
  Inputs(objects, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  Controllers(objects, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  Inputs(objects, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  Controllers(objects, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine::ui_internal
