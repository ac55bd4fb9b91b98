/*
 * Keeps a graphic's mesh and tint up to date and decides whether a screen point hits it. Setters
 * raise dirty flags and do no building; DetectChanges turns a direct write to color into such a
 * flag, and Rebuild later consumes the vertex flag and raises pushed_ for the batcher. Tint and
 * group alpha stay outside the default mesh and are combined in DrawnColor.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiUpdate.h"
#include "src/Access.h"
#include "src/CrossFades.h"
#include "src/Roles.h"

namespace engine {

Graphic::~Graphic() {
  // The fade was started with a raw pointer to this graphic, so it must end before the object
  // does.
  ui_internal::CrossFades::Stop(this);
  // Ray casts between now and the next UI update must not meet this graphic.
  for (Canvas* c : Canvas::All()) std::erase(ui_internal::Access::Drawn(*c), this);
}

void Graphic::Awake() {
  GetRectTransform();
}

void Graphic::OnEnable() {
  SetAllDirty();
}

void Graphic::OnDisable() {
  ui_internal::CrossFades::Stop(this);
  SetAllDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
}

void Graphic::SetLayoutDirty() {
  layoutDirty_ = true;
  if (auto* rt = GetComponent<RectTransform>()) UiUpdate::MarkLayoutForRebuild(*rt);
}

void Graphic::SetMaterialDirty() {
  // Raises pushed_ as well, so the batcher takes the graphic again although its vertices are
  // unchanged.
  materialDirty_ = true;
  pushed_ = true;
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetLayoutDirty();
  SetMaterialDirty();
}

// Compares with the colour recorded by the last Rebuild, so it keeps returning true until that
// rebuild happens.
bool Graphic::DetectChanges() {
  if (builtColor_ == color) return false;
  SetVerticesDirty();
  return true;
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
  mesh.Clear();
  Rect r = GetPixelAdjustedRect();
  mesh.AddQuad(r.Min(), r.Max(), Color32(color), {0, 0}, {1, 1});
}

void Graphic::Rebuild() {
  if (!verticesDirty_) return;
  // Cleared before populating, so a SetVerticesDirty call made during the build survives and
  // causes another rebuild.
  verticesDirty_ = false;
  builtColor_ = color;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  if (GameObject* go = GetGameObject()) {
    // Modifiers run in component order, each working on the result of the one before. One that is
    // not a Behaviour has no enabled state and runs regardless.
    for (const auto& c : go->Components()) {
      auto* modifier = dynamic_cast<IMeshModifier*>(c.get());
      if (!modifier) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
      modifier->ModifyMesh(mesh_);
    }
  }
  pushed_ = true;
}

void Graphic::PushMesh() {
  // Leaves verticesDirty_ alone: if it is set, the next Rebuild replaces the edits.
  pushed_ = true;
}

Rect Graphic::GetPixelAdjustedRect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Rect r = rt->GetRect();
  Canvas* canvas = GetCanvas();
  if (!canvas) return r;
  // Snap the corners to whole screen pixels when the element is not rotated or scaled oddly.
  const Matrix4x4& m = rt->LocalToScreen();
  // A flat element (z scale 0, as UI tweens leave it) cannot be mapped back; it keeps its rect.
  if (m.Determinant() == 0) return r;
  // Rounding happens in screen space and is then mapped back. At scale 1, edges at 10.4 and 50.6
  // become 10 and 51, so a width of 40.2 turns into 41.
  Vector3 a = m.MultiplyPoint({r.XMin(), r.YMin(), 0}), b = m.MultiplyPoint({r.XMax(), r.YMax(), 0});
  Vector3 sa{std::round(a.x), std::round(a.y), a.z}, sb{std::round(b.x), std::round(b.y), b.z};
  Matrix4x4 inv = m.Inverse();
  Vector3 la = inv.MultiplyPoint(sa), lb = inv.MultiplyPoint(sb);
  if (!std::isfinite(la.x) || !std::isfinite(lb.x)) return r;
  // Under rotation, rounding can swap the order of the corners, so minimum and maximum are taken
  // again.
  return Rect::MinMaxRect(std::min(la.x, lb.x), std::min(la.y, lb.y), std::max(la.x, lb.x), std::max(la.y, lb.y));
}

Canvas* Graphic::GetCanvas() const {
  // Kept until the hierarchy above moves (the world stamp) or canvases come or go.
  const Transform* t = GetTransform();
  if (!t) return nullptr;
  if (t->WorldStamp() != canvasKey_ || ui_internal::Topology() != canvasTopology_) {
    canvasKey_ = t->WorldStamp();
    canvasTopology_ = ui_internal::Topology();
    // A null result is cached too, so a graphic outside a canvas does not search on each call.
    canvas_ = GetComponentInParent<Canvas>();
  }
  return canvas_;
}

Color Graphic::DrawnColor() const {
  // Factors multiply: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 draw at 0.2.
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
  if (GetGameObject()) c.a *= CanvasGroup::GroupAlpha(*GetGameObject());
  return c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Keeps the tint's alpha as it is at the time of the call.
  if (!useAlpha) target.a = tint_.a;
  ui_internal::CrossFades::Start(this, target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color target = tint_;
  target.a = alpha;
  ui_internal::CrossFades::Start(this, target, duration, ignoreTimeScale);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!raycastTarget || !IsActiveAndEnabled() || !GetGameObject()) return false;
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint)) return false;
  if (!RectTransformUtility::PassesMasks(*rt, screenPoint)) return false;
  if (!CanvasGroup::GroupBlocksRaycasts(*GetGameObject())) return false;
  // Filters on ancestors count as well, up to and including the object with the nearest canvas,
  // because the break comes after its components were asked.
  for (const Transform* t = GetTransform(); t; t = t->Parent()) {
    for (const auto& c : t->GetGameObject()->Components()) {
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
      if (!filter) continue;
      if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
    if (t->GetGameObject()->GetComponent<Canvas>()) break;
  }
  return true;
}

Rect Graphic::ScreenRect() const {
  auto* rt = GetComponent<RectTransform>();
  // Without a RectTransform the whole screen is returned.
  return rt ? rt->ScreenRect() : Canvas::ScreenRect();
}

}  // namespace engine
