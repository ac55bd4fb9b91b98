/*
 * Finds the graphics under a point by walking canvases, and the graphics in each, backwards
 * through their draw order. Both queries share that walk: the callback returns true to go on and
 * false to stop, so HitsAny ends at the first hit while RaycastAll collects them all.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

template <class F>
void Visit(Vector2 p, F&& hit) {
  // Kept between calls to reuse its storage. A callback must not start the same query again, as
  // that would clear the list being walked.
  static std::vector<Canvas*> canvases;
  canvases.clear();
  Canvas::CanvasesInDrawOrder(canvases);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const std::vector<Graphic*>& drawn = (*c)->GraphicsInDrawOrder();
    for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled() || !graphic->Raycast(p)) continue;
      if (!hit(**c, *graphic)) return;
    }
  }
}

}  // namespace

void UiRaycaster::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
  out.clear();
  Visit(screenPoint, [&](Canvas& c, Graphic& g) {
    RaycastResult r;
    r.gameObject = g.GetGameObject();
    r.graphic = &g;
    r.sortingOrder = c.EffectiveSortingOrder();
    r.depth = g.Depth();
    r.screenPosition = screenPoint;
    out.push_back(std::move(r));
    return true;
  });
}

bool UiRaycaster::HitsAny(Vector2 screenPoint) {
  bool any = false;
  Visit(screenPoint, [&](Canvas&, Graphic&) {
    any = true;
    return false;
  });
  return any;
}

}  // namespace engine
