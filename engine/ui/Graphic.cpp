#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
  GetRectTransform();
}

RectTransform* Graphic::GetRectTransform() {
  GameObject* go = GetGameObject();
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

Rect Graphic::ScreenRect() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->ScreenRect() : Canvas::ScreenRect();
}

Canvas* Graphic::GetCanvas() const {
  return GetComponentInParent<Canvas>();
}

Color Graphic::DrawnColor() const {
  Color c = color;
  if (GetGameObject()) c.a *= CanvasGroup::GroupAlpha(*GetGameObject());
  return c;
}

}  // namespace engine
