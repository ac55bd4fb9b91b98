/*
 * Turns anchors, pivot, offsets and the Transform into a rectangle and two matrices, computed on
 * demand and cached. Reads of the rectangle, the stamp or a matrix go through Refresh, which first
 * takes over outside moves of the Transform, then gathers the inputs and recomputes only when they
 * differ from the last ones. Gathering asks the parent for its stamp, which refreshes the parent
 * first, so a change above reaches an element when that element is next read. A topology counter
 * tells cached parent lookups when to search again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "src/Access.h"
#include "src/Roles.h"
#include "src/UiPass.h"

namespace engine {
namespace {
// Shared by all rectangles, so switching to another parent also shows as a different parent stamp.
// The first stamp given out is 1, which leaves 0 to mean not computed yet.
uint64_t gNextStamp = 0;
}  // namespace

// The comparison is exact, with no tolerance, so even the smallest change recomputes. A NaN in a
// compared field never equals itself and so counts as a change.
bool RectTransform::Inputs::operator==(const Inputs& o) const {
  auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  auto same3 = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  return same(anchorMin, o.anchorMin) && same(anchorMax, o.anchorMax) && same(pivot, o.pivot) &&
         same(anchoredPosition, o.anchoredPosition) && same(sizeDelta, o.sizeDelta) && same(parentSize, o.parentSize) &&
         same(parentPivot, o.parentPivot) && parentStamp == o.parentStamp && rotation.x == o.rotation.x &&
         rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w &&
         same3(scale, o.scale) && same3(rootPosition, o.rootPosition);
}

RectTransform::RectTransform() {
  // ParentRect compares this counter, so a rectangle that comes or goes makes cached lookups
  // search again instead of keeping an outdated pointer.
  ++ui_internal::Topology();
}

RectTransform::~RectTransform() {
  ++ui_internal::Topology();
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - OffsetMin();
  // Keeps the upper-right corner in place: the size loses what the lower corner gains, and the
  // pivot moves by its share. With pivot 0.5, size 100 and position 0, moving the lower corner
  // from -50 to -30 gives size 80 and position 10, so the upper corner stays at 50.
  sizeDelta -= offset;
  anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += Vector2::Scale(offset, pivot);
}

RectTransform* RectTransform::ParentRect() const {
  GameObject* go = GetGameObject();
  if (!go) return nullptr;
  // The answer holds until the hierarchy above moves (the world stamp) or rectangles and
  // canvases come or go.
  uint64_t key = GetTransform()->WorldStamp();
  if (key == parentKey_ && ui_internal::Topology() == parentTopology_) return parentRect_;
  parentKey_ = key;
  parentTopology_ = ui_internal::Topology();
  // Cleared before the search, so the null returns below are cached answers too.
  parentRect_ = nullptr;
  if (Canvas* c = ui_internal::RolesOf(*this).canvas; c && c->IsRootCanvas()) return nullptr;
  for (Transform* p = GetTransform()->Parent(); p; p = p->Parent()) {
    if (auto* rt = p->GetGameObject()->GetComponent<RectTransform>()) return parentRect_ = rt;
    // A canvas without a rectangle ends the search; rectangles above it do not count as the
    // parent.
    if (p->GetGameObject()->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

RectTransform::Inputs RectTransform::GatherInputs() const {
  Inputs in;
  in.anchorMin = anchorMin;
  in.anchorMax = anchorMax;
  in.pivot = pivot;
  in.anchoredPosition = anchoredPosition;
  in.sizeDelta = sizeDelta;
  const Transform* t = GetTransform();
  in.rotation = t ? t->LocalRotation() : Quaternion::Identity();
  in.scale = t ? t->LocalScale() : Vector3{1, 1, 1};
  in.rootPosition = {};
  Canvas* canvas = GetGameObject() ? ui_internal::RolesOf(*this).canvas : nullptr;
  Rect screen = Canvas::ScreenRect();
  if (canvas && canvas->IsRootCanvas()) {
    // The floor keeps the divisions below finite when the scale factor is zero.
    float sf = std::max(canvas->ScaleFactor(), 1e-6f);
    in.parentSize = {screen.width / sf, screen.height / sf};
    // Screen size and scale factor travel together here, so a change in one of them counts as a
    // changed input. Refresh reads the scale back from z.
    in.rootPosition = {screen.width, screen.height, sf};
    in.parentStamp = 0;
  } else if (RectTransform* parent = ParentRect()) {
    // Stamp() must come first: it refreshes the parent, which makes the rect_ read on the next
    // line current.
    in.parentStamp = parent->Stamp();
    in.parentSize = parent->rect_.Size();
    in.parentPivot = parent->pivot;
  } else {
    in.parentSize = {screen.width, screen.height};
    in.parentPivot = {0, 0};
  }
  return in;
}

void RectTransform::FollowTransform() const {
  const Transform* t = GetTransform();
  // Before the first write by Refresh there is nothing to compare with, so the Transform's initial
  // position is not taken for a move.
  if (!t || !wroteLocalPosition_) return;
  Vector3 now = t->LocalPosition();
  if (now.x == writtenLocalPosition_.x && now.y == writtenLocalPosition_.y) return;
  // Someone moved the Transform: the anchored position moves with it.
  auto* self = const_cast<RectTransform*>(this);
  // This runs from const getters, but the move has to land in the public field. Written at x 10
  // and found at 15, the anchored position gains 5.
  self->anchoredPosition += Vector2{now.x - writtenLocalPosition_.x, now.y - writtenLocalPosition_.y};
  writtenLocalPosition_ = now;
}

bool RectTransform::Refresh() const {
  // During a pass one check per pass number is enough; later reads return the cached values
  // without gathering the inputs again.
  if (ui_internal::InPass() && verifiedPass_ == ui_internal::PassNumber()) return false;
  // Has to run before GatherInputs, which copies anchoredPosition.
  FollowTransform();
  Inputs in = GatherInputs();
  verifiedPass_ = ui_internal::PassNumber();
  if (valid_ && in == inputs_) return false;
  inputs_ = in;
  valid_ = true;

  Canvas* canvas = GetGameObject() ? ui_internal::RolesOf(*this).canvas : nullptr;
  Rect rect;
  Matrix4x4 toCanvas, toScreen;
  if (canvas && canvas->IsRootCanvas()) {
    Vector2 size = in.parentSize;
    // A 1920 by 1080 screen at scale 2 gives a size of 960 by 540. With pivot 0.5 the rectangle
    // starts at (-480, -270) and the origin is pixel (960, 540), so its lower-left corner lands on
    // pixel (0, 0).
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    float sf = in.rootPosition.z;
    Vector3 origin{pivot.x * in.rootPosition.x, pivot.y * in.rootPosition.y, 0};
    toCanvas = Matrix4x4::Identity();
    toScreen = Matrix4x4::TRS(origin, Quaternion::Identity(), {sf, sf, 1});
    if (Transform* t = GetTransform(); t && !t->Parent()) {
      t->SetLocalPosition(origin);
      t->SetLocalScale({sf, sf, 1});
    }
  } else {
    // The anchors' span of the parent plus sizeDelta: a parent 800 wide with anchors 0.25 and 0.75
    // and sizeDelta 20 gives 420.
    Vector2 size = Vector2::Scale(in.parentSize, anchorMax - anchorMin) + sizeDelta;
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vector2 parentMin = -Vector2::Scale(in.parentPivot, in.parentSize);
    Vector2 anchorRef =
        parentMin + Vector2::Scale(in.parentSize, anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot));
    Vector2 local = anchorRef + anchoredPosition;
    Transform* t = GetTransform();
    float z = t ? t->LocalPosition().z : 0;
    Matrix4x4 m = Matrix4x4::TRS({local.x, local.y, z}, in.rotation, in.scale);
    if (RectTransform* parent = ParentRect()) {
      // The parent's matrices can be read directly because GatherInputs has already refreshed it
      // through Stamp().
      toCanvas = parent->toCanvas_ * m;
      toScreen = parent->toScreen_ * m;
    } else {
      toCanvas = m;
      toScreen = m;
    }
    if (t) {
      Vector3 now = t->LocalPosition();
      if (now.x != local.x || now.y != local.y) t->SetLocalPosition({local.x, local.y, now.z});
      // Remembered so that FollowTransform can tell a later outside move from this write.
      writtenLocalPosition_ = {local.x, local.y, now.z};
      wroteLocalPosition_ = true;
    }
  }
  // Different inputs can still give the same result; the stamp then stays, and children do not see
  // a changed parent. The test for 0 gives the first computation a stamp even if it matches the
  // defaults.
  bool changed = !(rect == rect_) || !(toScreen == toScreen_) || !(toCanvas == toCanvas_) || stamp_ == 0;
  rect_ = rect;
  toCanvas_ = toCanvas;
  toScreen_ = toScreen;
  if (changed) stamp_ = ++gNextStamp;
  return changed;
}

Rect RectTransform::GetRect() const {
  Refresh();
  return rect_;
}

uint64_t RectTransform::Stamp() const {
  Refresh();
  return stamp_;
}

const Matrix4x4& RectTransform::LocalToCanvas() const {
  Refresh();
  return toCanvas_;
}

const Matrix4x4& RectTransform::LocalToScreen() const {
  Refresh();
  return toScreen_;
}

// Works from the fields and the given parent alone, without the cache. For a parent from 0 to 800,
// anchors 0 and 1, sizeDelta -20 and pivot 0.5, the result starts at 10 and is 780 wide.
Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  Vector2 size = hi - lo + sizeDelta;
  Vector2 pivotPoint{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& out) const {
  Rect r = GetRect();
  out[0] = {r.XMin(), r.YMin(), 0};
  out[1] = {r.XMin(), r.YMax(), 0};
  out[2] = {r.XMax(), r.YMax(), 0};
  out[3] = {r.XMax(), r.YMin(), 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& out) const {
  GetLocalCorners(out);
  const Matrix4x4& m = LocalToScreen();
  for (Vector3& v : out) v = m.MultiplyPoint(v);
}

// Under rotation a different corner can be the outermost on each side, so all four are compared.
Rect RectTransform::ScreenRect() const {
  std::array<Vector3, 4> c;
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  RectTransform* parent = ParentRect();
  float parentSize = parent ? parent->GetRect().Size()[i] : inputs_.parentSize[i];
  // Without a parent the size comes from the last gathered inputs, which are still empty if no
  // refresh has run.
  if (!parent && !valid_) parentSize = GatherInputs().parentSize[i];
  // The anchors' span already supplies part of the size: for 300 in a parent of 800 with anchors
  // half of it apart, sizeDelta becomes -100.
  float delta = size - parentSize * (anchorMax[i] - anchorMin[i]);
  if (sizeDelta[i] == delta) return;
  sizeDelta[i] = delta;
  ui_internal::Touch();
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.0f : 0.0f;
  anchorMin[axis] = anchor;
  anchorMax[axis] = anchor;
  sizeDelta[axis] = size;
  // The position is that of the pivot, not of the edge. From the top with inset 10, size 40 and
  // pivot 0.5 it is -30, which leaves the element's top 10 below the parent's.
  anchoredPosition[axis] = end ? -inset - size * (1 - pivot[axis]) : inset + size * pivot[axis];
  ui_internal::Touch();
}

}  // namespace engine
