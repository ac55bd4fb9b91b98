#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Vector2 size = hi - lo + sizeDelta;
  Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  GameObject* go = GetGameObject();
  if (!go) return Canvas::ScreenRect();
  // A root canvas is the screen whatever its own rectangle says.
  if (Canvas* c = go->GetComponent<Canvas>(); c && c->IsRootCanvas()) return Canvas::ScreenRect();
  Transform* parent = GetTransform()->Parent();
  Rect parentRect = Canvas::ScreenRect();
  for (Transform* p = parent; p; p = p->Parent()) {
    if (auto* rt = p->GetGameObject()->GetComponent<RectTransform>()) {
      parentRect = rt->ScreenRect();
      break;
    }
    if (p->GetGameObject()->GetComponent<Canvas>()) break;
  }
  return RectIn(parentRect);
}

}  // namespace engine
