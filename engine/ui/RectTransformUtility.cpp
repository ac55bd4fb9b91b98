/*
 * Maps screen points into a rectangle's own space by inverting its screen matrix, and builds the
 * hit tests on that. Containment converts the point first; the mask test walks up the hierarchy
 * and applies containment at each object with an active mask.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                              Vector2& local) {
  const Matrix4x4& m = rect.LocalToScreen();
  // The rectangle's plane z = 0 seen straight on: invert the 2D part of the matrix.
  float a = m.m[0], b = m.m[4], c = m.m[1], d = m.m[5];
  float det = a * d - b * c;
  // A scale or rotation that flattens the rectangle to a line brings the determinant near zero,
  // and the division below would give useless values; local is left untouched then.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  float x = screen.x - m.m[12], y = screen.y - m.m[13];
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
  return rect.GetRect().Contains(local);
}

bool RectTransformUtility::PassesMasks(const RectTransform& rect, Vector2 screen) {
  // The walk starts at the object itself, so its own mask counts too.
  for (const Transform* t = rect.GetTransform(); t; t = t->Parent()) {
    GameObject* go = t->GetGameObject();
    bool masks = false;
    for (const auto& c : go->Components()) {
      if (auto* m = dynamic_cast<const Mask*>(c.get()); m && m->IsActiveAndEnabled()) masks = true;
      if (auto* m = dynamic_cast<const RectMask*>(c.get()); m && m->IsActiveAndEnabled()) masks = true;
    }
    if (masks) {
      auto* rt = go->GetComponent<RectTransform>();
      if (rt && !RectangleContainsScreenPoint(*rt, screen)) return false;
    }
    // Checked after the masks, so those on the root canvas still apply; a nested canvas does not
    // end the walk.
    if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
  }
  return true;
}

}  // namespace engine
