/*
 * Brings the canvases up to date and joins what they draw into one list in screen pixels. For each
 * canvas, Run lets a Walker refresh rectangles, rebuild dirty graphics and collect draw entries;
 * when layout is needed, it runs and the walk is repeated once. BuildBatch runs only if the
 * entries differ from the last ones or the batch is marked dirty, and the batches are joined again
 * only if one of them or the canvas order changed. State per canvas is held in States(), the
 * joined list and its bookkeeping in Frame.
 */
#include "engine/ui/UiUpdate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBlur.h"
#include "src/Access.h"
#include "src/CanvasState.h"
#include "src/CrossFades.h"
#include "src/Roles.h"
#include "src/UiPass.h"
#include "src/UiRun.h"

namespace engine {
namespace ui_internal {
namespace {
bool gInPass = false;
uint64_t gPass = 1;
// Counts rebuilt meshes and rebuilt batches together, so one changed graphic can add two.
uint64_t gRebuilds = 0;
std::unordered_map<const Canvas*, std::unique_ptr<CanvasState>>& States() {
  static std::unordered_map<const Canvas*, std::unique_ptr<CanvasState>> all;
  return all;
}
}  // namespace

bool InPass() {
  return gInPass;
}
uint64_t PassNumber() {
  return gPass;
}
void BeginPass() {
  gInPass = true;
  ++gPass;
}
void EndPass() {
  gInPass = false;
}
// Moves the number on inside a pass. Run calls it after a layout, so PassNumber differs between
// the walk before the layout and the one after.
void Touch() {
  ++gPass;
}

// Creates the state on first request. It is keyed by the canvas's address and lasts until
// ForgetCanvas, after which references to it are invalid.
CanvasState& StateOf(Canvas* c) {
  auto& s = States()[c];
  if (!s) {
    s = std::make_unique<CanvasState>();
    s->canvas = c;
  }
  return *s;
}

void ForgetCanvas(Canvas* c) {
  States().erase(c);
}

}  // namespace ui_internal

namespace {
using ui_internal::Access;
using ui_internal::CanvasState;
using ui_internal::ClipRect;
using ui_internal::DrawEntry;
using ui_internal::Roles;

// The alpha of the groups above a separately drawn canvas (a nested one fades with its parents).
float ParentAlpha(const Canvas& c) {
  Transform* parent = c.GetTransform()->Parent();
  return parent ? CanvasGroup::GroupAlpha(*parent->GetGameObject()) : 1.0f;
}

// What is kept from one run to the next. The canvases and order lists are refilled on each run,
// while lastOrder holds the order that the joined list was last checked against.
struct Frame {
  std::vector<Canvas*> canvases;
  UiDrawList combined;
  std::vector<const Canvas*> lastOrder;
  std::vector<const Canvas*> order;
  bool combinedDirty = true;
  // Starts at the largest value, so the first run counts as a new frame and advances the fades.
  uint64_t lastRunFrame = ~0ull;
};
Frame& F() {
  static Frame f;
  return f;
}

// With a switched off, the result is simply r. Rectangles that do not overlap collapse to zero
// size instead of a negative one: x from 0 to 10 against 20 to 30 gives 20 to 10, which becomes 20
// to 20. BuildBatch then skips the entry.
ClipRect Intersect(const ClipRect& a, const Rect& r) {
  ClipRect c;
  c.on = true;
  c.x0 = r.XMin();
  c.y0 = r.YMin();
  c.x1 = r.XMax();
  c.y1 = r.YMax();
  if (a.on) {
    c.x0 = std::max(c.x0, a.x0);
    c.y0 = std::max(c.y0, a.y0);
    c.x1 = std::min(c.x1, a.x1);
    c.y1 = std::min(c.y1, a.y1);
  }
  if (c.x1 < c.x0) c.x1 = c.x0;
  if (c.y1 < c.y0) c.y1 = c.y0;
  return c;
}

// Visits the subtree of a separately drawn canvas in hierarchy order: refreshes rectangles
// (telling the UI behaviours about size changes), rebuilds dirty graphics and lists what to draw.
class Walker {
 public:
  explicit Walker(CanvasState& s) : s_(s) {}
  bool rectsChanged = false;
  bool fieldsChanged = false;
  // Changes when objects or layout components appear, go, turn on or off, or change order.
  uint64_t structure = 1469598103934665603ull;

  // alpha: the canvas groups' alpha above, for a child that does not ignore its parents' groups.
  // rt: the object's rectangle, found by the caller (none for a plain object).
  void Visit(GameObject& go, RectTransform* rt, const ClipRect& clip, float alpha, bool isRoot) {
    if (!go.ActiveInHierarchy()) return;
    // Comes after the test for inactive objects, so switching an object off changes the hash just
    // as removing it does.
    Mix(reinterpret_cast<uintptr_t>(&go));
    if (!rt) {
      // A plain object inside a canvas: nothing of its own to draw or lay out, but it may fade.
      float own = alpha;
      for (const auto& comp : go.Components())
        if (auto* g = dynamic_cast<CanvasGroup*>(comp.get()); g && g->IsActiveAndEnabled())
          own = (g->ignoreParentGroups ? 1 : own) * g->alpha;
      // The clip goes on unchanged, as a plain object has no rectangle to narrow it.
      for (Transform* child : go.GetTransform()->Children())
        Visit(*child->GetGameObject(), child->GetGameObject()->GetComponent<RectTransform>(), clip, own, false);
      return;
    }
    const Roles& roles = ui_internal::RolesOf(*rt);
    // Such a canvas has a walk and a batch of its own, so listing its graphics here would draw
    // them twice. The canvas this walk began with is exempt, or nothing would be visited.
    if (!isRoot && roles.canvas && roles.canvas->IsActiveAndEnabled() && roles.canvas->DrawsSeparately()) return;
    if (rt->Refresh()) rectsChanged = true;
    // The mesh lives in the rectangle's own space: a new size or pivot means a new mesh.
    Rect local = rt->GetRect();
    if (local != Access::NotifiedRect(*rt)) {
      // Recorded before the calls. The second walk of a run calls again only if the layout changed
      // the rectangle once more.
      Access::NotifiedRect(*rt) = local;
      for (UiBehaviour* ub : roles.uiBehaviours)
        if (ub->IsActiveAndEnabled()) ub->OnRectTransformDimensionsChange();
    }
    // Groups here multiply the alpha; one that ignores its parents starts again from here.
    float own = alpha;
    // The reset needs its own loop before the product, or it would discard factors already
    // applied. With 0.5 from above and groups of 0.8 and 0.5, one of them ignoring its parents,
    // the result is 1 * 0.8 * 0.5 = 0.4 in either component order.
    for (CanvasGroup* g : roles.groups)
      if (g->IsActiveAndEnabled() && g->ignoreParentGroups) own = 1;
    for (CanvasGroup* g : roles.groups)
      if (g->IsActiveAndEnabled()) own *= g->alpha;
    bool mask = roles.mask && roles.mask->IsActiveAndEnabled();
    bool rectMask = roles.rectMask && roles.rectMask->IsActiveAndEnabled();
    for (ILayoutWatch* w : roles.watches)
      if (w->LayoutFieldsChanged()) fieldsChanged = true;
    if (roles.Layout()) {
      // The walk visits parents first, so layout objects are listed in that order.
      s_.layoutObjects.push_back(rt);
      // A different number for each role and on/off state makes the hash change when a layout
      // component is switched, and that in turn asks for a layout.
      for (const auto& c : roles.selfControllers) Mix(c.On() ? 1 : 2);
      for (const auto& c : roles.controllers) Mix(c.On() ? 3 : 4);
      for (const auto& c : roles.elements) Mix(c.On() ? 5 : 6);
      // Elements alone place nothing; without a controller, Run skips the layout altogether.
      if (!roles.selfControllers.empty() || !roles.controllers.empty()) s_.hasControllers = true;
    }
    ClipRect inner = clip;
    // Either kind of mask narrows the clip for the children.
    if (mask || rectMask) inner = Intersect(clip, rt->ScreenRect());
    for (size_t gi = 0; gi < roles.graphics.size(); ++gi) {
      Graphic* g = roles.graphics[gi];
      if (!g->IsActiveAndEnabled()) continue;
      // Comes before the dirty test so that a change found here can still be rebuilt in this walk.
      Access::DetectChanges(*g);
      if (g->VerticesDirty()) {
        g->Rebuild();
        ++ui_internal::gRebuildsRef();
      }
      DrawEntry e;
      e.graphic = g;
      e.rect = rt;
      // Runs parallel to roles.graphics, with null for a graphic that is not a blur.
      e.blur = roles.blurs[gi];
      e.rectStamp = rt->Stamp();
      Color t = g->CanvasRendererColor();
      e.factor = {t.r, t.g, t.b, t.a * own};
      // A rect mask clips its own object's graphics too; with only the other kind of mask, they
      // keep the clip from above.
      e.clip = rectMask ? inner : clip;
      e.texture = g->MainTexture();
      // A hidden mask graphic stays in the list and gets a depth, but BuildBatch emits nothing for
      // it.
      e.hidden = mask && !roles.mask->showMaskGraphic;
      e.changed = Access::TakePushed(*g);
      s_.scratch.push_back(e);
    }
    const auto& kids = go.GetTransform()->Children();
    // Parallel to the children, which spares a component lookup for each. A null entry sends the
    // child down the plain object path above.
    const auto& rects = ui_internal::ChildRects(*rt);
    for (size_t i = 0; i < kids.size(); ++i) Visit(*kids[i]->GetGameObject(), rects[i], inner, own, false);
  }

 private:
  // The multiplication after each XOR makes the result depend on order, so swapping two siblings
  // shows up as a change of structure.
  void Mix(uint64_t v) { structure = (structure ^ v) * 1099511628211ull; }
  CanvasState& s_;
};

// Appends a command, or lengthens the last one when it draws the next indices the same way.
void Emit(UiDrawList& out, UiDrawCommand cmd, uint32_t first, uint32_t count) {
  if (count == 0) return;
  cmd.firstIndex = first;
  cmd.indexCount = count;
  if (!out.commands.empty()) {
    // Only the last command is a candidate, since joining an earlier one would change what is
    // drawn on top of what.
    UiDrawCommand& last = out.commands.back();
    bool sameClip =
        last.clip == cmd.clip && (!cmd.clip || (last.clipX == cmd.clipX && last.clipY == cmd.clipY &&
                                                last.clipWidth == cmd.clipWidth && last.clipHeight == cmd.clipHeight));
    // The index ranges must touch as well: a command with 6 indices from 0 takes in one that
    // starts at 6 and becomes 12 long. Blurs stay separate.
    if (last.kind == UiDrawKind::Triangles && cmd.kind == UiDrawKind::Triangles && last.texture == cmd.texture &&
        sameClip && last.firstIndex + last.indexCount == first) {
      last.indexCount += count;
      return;
    }
  }
  out.commands.push_back(cmd);
}

// Transforms the drawn graphics' meshes to screen pixels and groups them into commands by
// texture, clip and kind.
void BuildBatch(CanvasState& s) {
  UiDrawList& out = s.batch;
  out.Clear();
  int depth = 0;
  for (const DrawEntry& e : s.entries) {
    Graphic* g = e.graphic;
    // Counted before the tests below, so the depth is the graphic's place among all entries,
    // including those that draw nothing.
    Access::SetDepth(*g, depth++);
    if (e.hidden || e.factor.a <= 0) continue;
    const UiMesh& mesh = g->GetMesh();
    const UiBlur* blur = e.blur;
    if (mesh.Empty() && !blur) continue;
    const RectTransform* rt = e.rect;
    const Matrix4x4& m = rt->LocalToScreen();
    if (e.clip.on && (e.clip.x1 <= e.clip.x0 || e.clip.y1 <= e.clip.y0)) continue;
    // Mesh indices start at 0 for each graphic, so they are shifted by the vertices already in the
    // batch: with 8 there, index 2 becomes 10. The value of first marks where this graphic's own
    // indices begin.
    auto base = static_cast<uint32_t>(out.vertices.size());
    auto first = static_cast<uint32_t>(out.indices.size());
    // With a white factor the vertex colours are copied as they are, without the conversion to
    // floats and back.
    bool white = e.factor == Color::White();
    if (blur) {
      // The blur covers the rectangle whatever the mesh says.
      std::array<Vector3, 4> corners;
      rt->GetWorldCorners(corners);
      Color32 c(
          Color{g->color.r * e.factor.r, g->color.g * e.factor.g, g->color.b * e.factor.b, g->color.a * e.factor.a});
      for (const Vector3& v : corners) out.vertices.push_back({{v.x, v.y}, c, {0, 0}});
      // The same two triangles as a mesh quad, so the corners must come in order around the
      // rectangle.
      for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(base + i);
    } else {
      // The UI stays in the plane: the affine part of the matrix is all that is needed.
      const float* k = m.m;
      for (const UiVertex& v : mesh.Vertices()) {
        // The matrix is stored by columns, with the translation in k[12] and k[13]. Depth is not
        // kept.
        Vector2 p{k[0] * v.position.x + k[4] * v.position.y + k[8] * v.position.z + k[12],
                  k[1] * v.position.x + k[5] * v.position.y + k[9] * v.position.z + k[13]};
        Color32 c = v.color;
        if (!white) {
          c = Color32(Color{c.r / 255.0f * e.factor.r, c.g / 255.0f * e.factor.g, c.b / 255.0f * e.factor.b,
                            c.a / 255.0f * e.factor.a});
        }
        out.vertices.push_back({{p.x, p.y}, c, v.uv});
      }
      for (uint32_t i : mesh.Indices()) out.indices.push_back(base + i);
    }
    auto count = static_cast<uint32_t>(out.indices.size()) - first;
    UiDrawCommand cmd;
    cmd.kind = blur ? UiDrawKind::Blur : UiDrawKind::Triangles;
    cmd.texture = blur ? nullptr : g->MainTexture();
    cmd.blurRadius = blur ? blur->blurRadius : 0;
    if (e.clip.on) {
      cmd.clip = true;
      // Rounds outwards so that partly covered pixels stay inside: an extent from 10.4 to 20.2
      // starts at 10 and is 21 - 10 = 11 wide.
      cmd.clipX = static_cast<int>(std::floor(e.clip.x0));
      cmd.clipY = static_cast<int>(std::floor(e.clip.y0));
      cmd.clipWidth = static_cast<int>(std::ceil(e.clip.x1)) - cmd.clipX;
      cmd.clipHeight = static_cast<int>(std::ceil(e.clip.y1)) - cmd.clipY;
    }
    if (blur || mesh.SubMeshes().empty()) {
      Emit(out, cmd, first, count);
      continue;
    }
    for (const UiSubMesh& sub : mesh.SubMeshes()) {
      // Sub-mesh ranges count from the mesh's own first index. The start is tested first because
      // the unsigned subtraction below would wrap; a range that runs too far is cut, so 10 indices
      // from 6 in a mesh of 12 become 6.
      if (sub.firstIndex >= count) continue;
      cmd.texture = sub.texture;
      Emit(out, cmd, first + sub.firstIndex, std::min(sub.indexCount, count - sub.firstIndex));
    }
  }
}

}  // namespace

namespace ui_internal {
uint64_t& gRebuildsRef() {
  return gRebuilds;
}
}  // namespace ui_internal

void UiUpdate::Install() {
  FrameLoop::AddSystem(
      FramePhase::Render, "ui-update", [] { Run(); }, -100);
  // Drops what belongs to the old run of the loop: fades in progress and the joined list. The
  // dirty flag makes the next Run join the batches again.
  FrameLoop::AddResetHook("ui-update", [] {
    ui_internal::CrossFades::Clear();
    F().combined.Clear();
    F().lastOrder.clear();
    F().combinedDirty = true;
  });
}

void UiUpdate::MarkLayoutForRebuild(RectTransform& rect) {
  if (Canvas* c = rect.GetComponentInParent<Canvas>()) {
    // Marks the nearest canvas and those above it, up to the first that draws separately. That
    // one's walk covers the nested canvases, and its flag is the one that leads to a layout.
    for (Canvas* k = c; k; k = k->GetTransform()->Parent()
                                   ? k->GetTransform()->Parent()->GetGameObject()->GetComponentInParent<Canvas>()
                                   : nullptr) {
      ui_internal::StateOf(k).layoutDirty = true;
      if (k->DrawsSeparately()) break;
    }
  }
}

void UiUpdate::ForceRebuildLayoutImmediate(RectTransform& rect) {
  MarkLayoutForRebuild(rect);
  // Updates every canvas, not just the one that holds the rectangle.
  Run();
}

uint64_t UiUpdate::RebuildCount() {
  return ui_internal::gRebuilds;
}

void UiUpdate::Run() {
  Frame& f = F();
  // Fades move once per frame, however often the update runs in it.
  if (f.lastRunFrame != static_cast<uint64_t>(Time::FrameCount())) {
    f.lastRunFrame = static_cast<uint64_t>(Time::FrameCount());
    ui_internal::CrossFades::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
  }
  ui_internal::BeginPass();
  Canvas::CanvasesInDrawOrder(f.canvases);
  f.order.clear();
  for (Canvas* c : f.canvases) {
    CanvasState& s = ui_internal::StateOf(c);
    f.order.push_back(c);
    // Two rounds at most: walk, lay out, walk again. The second never lays out, so a layout that
    // keeps altering rectangles cannot loop.
    for (int round = 0; round < 2; ++round) {
      s.scratch.clear();
      s.layoutObjects.clear();
      s.hasControllers = false;
      Walker w(s);
      w.Visit(*c->GetGameObject(), c->GetComponent<RectTransform>(), ClipRect{}, ParentAlpha(*c), true);
      bool structureChanged = w.structure != s.structure;
      s.structure = w.structure;
      // Without controllers nothing would react to a layout, whatever has changed.
      bool needLayout = s.hasControllers && (s.layoutDirty || w.rectsChanged || w.fieldsChanged || structureChanged);
      if (!needLayout || round == 1) break;
      s.layoutDirty = false;
      ui_internal::RunLayout(s.layoutObjects);
      ui_internal::Touch();
      // Walk again so the entries see the rectangles the layout set.
    }
    s.layoutDirty = false;
    bool same = s.scratch.size() == s.entries.size();
    // A graphic can push a new mesh while the rest of its entry stays equal, hence the separate
    // look at changed.
    for (size_t i = 0; same && i < s.scratch.size(); ++i) same = s.scratch[i] == s.entries[i] && !s.scratch[i].changed;
    if (!same || s.batchDirty) {
      // Swapping keeps the storage of both lists; the old entries left in scratch are cleared
      // before the next walk.
      std::swap(s.entries, s.scratch);
      Access::Drawn(*c).clear();
      for (const DrawEntry& e : s.entries) Access::Drawn(*c).push_back(e.graphic);
      BuildBatch(s);
      s.batchDirty = false;
      f.combinedDirty = true;
      ++ui_internal::gRebuilds;
    }
  }
  // A new canvas order leaves each batch valid but not the joined list.
  if (f.order != f.lastOrder) {
    f.lastOrder = f.order;
    f.combinedDirty = true;
  }
  if (f.combinedDirty) {
    f.combined.Clear();
    for (Canvas* c : f.canvases) {
      // Each batch numbers its vertices and indices from 0, so both are shifted on joining. After
      // 100 vertices from earlier canvases, index 3 becomes 103, and each command's first index
      // moves by the indices already joined.
      const UiDrawList& b = ui_internal::StateOf(c).batch;
      auto vbase = static_cast<uint32_t>(f.combined.vertices.size());
      auto ibase = static_cast<uint32_t>(f.combined.indices.size());
      f.combined.vertices.insert(f.combined.vertices.end(), b.vertices.begin(), b.vertices.end());
      for (uint32_t i : b.indices) f.combined.indices.push_back(i + vbase);
      for (UiDrawCommand cmd : b.commands) {
        cmd.firstIndex += ibase;
        f.combined.commands.push_back(cmd);
      }
    }
    f.combinedDirty = false;
  }
  ui_internal::EndPass();
}

namespace ui_internal {
// Does not run the update. The reference stays valid, but a later Run may rewrite the contents.
const UiDrawList& CombinedDrawList() {
  return F().combined;
}
}  // namespace ui_internal

}  // namespace engine
