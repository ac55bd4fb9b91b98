/*
 * Finds the rectangle of a behaviour's object, adding one if needed; null when there is no object.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiBehaviour::GetRectTransform() const {
  GameObject* go = GetGameObject();
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

}  // namespace engine
