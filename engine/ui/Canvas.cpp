/*
 * Keeps a registry of the living canvases and answers, for one canvas, which root it belongs to,
 * how it is scaled and how it sorts. Scale, sorting and point conversion all start from
 * RootCanvas, whose cached answer holds only while the transform's world stamp and the shared
 * topology counter stay the same. The constructor and destructor bump that counter.
 * CanvasesInDrawOrder filters the registry and sorts the result back to front.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "src/CanvasState.h"
#include "src/Roles.h"

namespace engine {
namespace {
// Built on first use, so a canvas constructed during static initialisation still finds it.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

Canvas::Canvas() {
  Registry().push_back(this);
  // Makes every cached root_ stale, since a canvas coming or going can change the root of others.
  ++ui_internal::Topology();
}
Canvas::~Canvas() {
  std::erase(Registry(), this);
  ui_internal::ForgetCanvas(this);
  ++ui_internal::Topology();
}

void Canvas::Awake() {
  if (GameObject* go = GetGameObject(); go && !go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
}

Rect Canvas::ScreenRect() {
  return {0, 0, static_cast<float>(Renderer::ScreenWidth()), static_cast<float>(Renderer::ScreenHeight())};
}

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

bool Canvas::IsRootCanvas() const {
  return RootCanvas() == this;
}

Canvas* Canvas::RootCanvas() const {
  const Transform* t = GetTransform();
  if (!t) return const_cast<Canvas*>(this);
  // Kept until the hierarchy above moves (the world stamp) or canvases come or go.
  if (root_ && t->WorldStamp() == rootKey_ && ui_internal::Topology() == rootTopology_) return root_;
  // The climb does not stop at the first canvas: with A above B above C, a call on C passes B and
  // ends with A.
  const Canvas* root = this;
  for (Transform* p = t->Parent(); p; p = p->Parent())
    if (Canvas* c = p->GetGameObject()->GetComponent<Canvas>()) root = c;
  root_ = const_cast<Canvas*>(root);
  rootKey_ = t->WorldStamp();
  rootTopology_ = ui_internal::Topology();
  return root_;
}

const CanvasScaler* Canvas::RootScaler() const {
  const Canvas* root = RootCanvas();
  // Only the root looks up and caches a scaler; nested canvases pass the question on.
  if (root != this) return root->RootScaler();
  GameObject* go = GetGameObject();
  if (!go) return nullptr;
  // Kept until a component is added to or removed from the canvas's object.
  uint64_t key = ui_internal::ComponentKey(*go);
  // A missing scaler is cached too, as null, until the key changes.
  if (key != scalerKey_) {
    scalerKey_ = key;
    scaler_ = go->GetComponent<CanvasScaler>();
  }
  return scaler_;
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = RootScaler();
  if (!scaler || !scaler->IsActiveAndEnabled()) return 1;
  Rect s = ScreenRect();
  return scaler->ScaleFactorFor({s.width, s.height});
}

int Canvas::EffectiveSortingOrder() const {
  // Climbs to the nearest canvas that is the root or overrides sorting. With a root at 0, an
  // overriding canvas at 5 below it and a plain one at 9 below that, the last gets 5.
  for (const Canvas* c = this; c;) {
    if (c->IsRootCanvas() || c->overrideSorting) return c->sortingOrder;
    Transform* p = c->GetTransform()->Parent();
    c = p ? p->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
  }
  return sortingOrder;
}

bool Canvas::DrawsSeparately() const {
  return IsRootCanvas() || overrideSorting;
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  const Canvas* root = RootCanvas();
  auto* rt = root->GetComponent<RectTransform>();
  if (!rt) return screen;
  Vector3 p = rt->LocalToScreen().Inverse().MultiplyPoint({screen.x, screen.y, 0});
  return {p.x, p.y};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) const {
  const Canvas* root = RootCanvas();
  auto* rt = root->GetComponent<RectTransform>();
  if (!rt) return canvas;
  Vector3 p = rt->LocalToScreen().MultiplyPoint({canvas.x, canvas.y, 0});
  return {p.x, p.y};
}

void Canvas::CanvasesInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled() && c->DrawsSeparately() && c->renderMode != RenderMode::WorldSpace) out.push_back(c);
  // Camera canvases first (by camera depth), then overlay canvases; each by sorting order, then
  // by creation order.
  auto before = [](const Canvas* a, const Canvas* b) {
    bool oa = a->renderMode == RenderMode::ScreenSpaceOverlay, ob = b->renderMode == RenderMode::ScreenSpaceOverlay;
    if (oa != ob) return !oa;
    if (!oa) {
      // A canvas without a camera counts as depth 0, so one whose camera has depth -1 draws before
      // it.
      float da = a->worldCamera ? a->worldCamera->depth : 0, db = b->worldCamera ? b->worldCamera->depth : 0;
      if (da != db) return da < db;
    }
    return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
  };
  // Insertion sort: stable, and it allocates nothing (a frame where nothing changes must not).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
