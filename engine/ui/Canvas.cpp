#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas::Canvas() {
  Registry().push_back(this);
}
Canvas::~Canvas() {
  std::erase(Registry(), this);
}

Rect Canvas::ScreenRect() {
  return {0, 0, static_cast<float>(Renderer::ScreenWidth()), static_cast<float>(Renderer::ScreenHeight())};
}

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

bool Canvas::IsRootCanvas() const {
  for (Transform* p = GetTransform()->Parent(); p; p = p->Parent())
    if (p->GetGameObject()->GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace engine
