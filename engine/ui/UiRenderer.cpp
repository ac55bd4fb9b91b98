#include "engine/ui/UiRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

void CollectBelow(const GameObject& object, std::vector<Graphic::Quad>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->IsActiveAndEnabled()) g->Populate(out);
  for (Transform* child : object.GetTransform()->Children()) {
    // A nested canvas draws with its parent canvas here; it only matters for sorting later.
    CollectBelow(*child->GetGameObject(), out);
  }
}

class OverlayBackend final : public RenderBackend {
 public:
  explicit OverlayBackend(std::shared_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
  std::string Name() const override { return inner_->Name(); }
  void BeginFrame(int width, int height, int samples) override {
    width_ = width;
    height_ = height;
    inner_->BeginFrame(width, height, samples);
  }
  void DrawView(const RenderView& view, const RenderEnvironment& env) override { inner_->DrawView(view, env); }
  void EndFrame() override {
    UiRenderer::DrawOverlay(*inner_, width_, height_);
    inner_->EndFrame();
    stats_ = inner_->Stats();
  }
  bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) override {
    return inner_->ReadFrame(width, height, rgba);
  }

 private:
  std::shared_ptr<RenderBackend> inner_;
  int width_ = 1, height_ = 1;
};

}  // namespace

std::vector<Graphic::Quad> UiRenderer::CollectOverlay() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Canvas::All())
    if (c->IsActiveAndEnabled() && c->renderMode == RenderMode::ScreenSpaceOverlay && c->IsRootCanvas())
      roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic::Quad> quads;
  for (Canvas* c : roots) CollectBelow(*c->GetGameObject(), quads);
  return quads;
}

RenderView UiRenderer::BuildOverlayView(int width, int height) {
  RenderView view;
  view.projection = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
  view.nearClip = -1;
  view.farClip = 1;
  view.clearFlags = CameraClearFlags::Depth;
  view.width = width;
  view.height = height;
  static const std::shared_ptr<Mesh> quad = Mesh::Primitive(PrimitiveType::Quad);
  static const std::shared_ptr<Material> material = Material::DefaultSpriteMaterial();
  for (const Graphic::Quad& q : CollectOverlay()) {
    if (q.color.a <= 0 || q.rect.width == 0 || q.rect.height == 0) continue;
    DrawItem item;
    item.mesh = quad.get();
    item.material = material.get();
    Vector2 c = q.rect.Center();
    item.model = Matrix4x4::TRS({c.x, c.y, 0}, Quaternion::Identity(), {q.rect.width, q.rect.height, 1});
    item.tint = q.color;
    item.texture = q.texture;
    item.castShadows = false;
    item.receiveShadows = false;
    view.transparent.push_back(item);
  }
  return view;
}

void UiRenderer::DrawOverlay(RenderBackend& backend, int width, int height) {
  RenderView view = BuildOverlayView(width, height);
  if (view.transparent.empty()) return;
  RenderEnvironment env;
  env.fog = false;
  env.shadows = false;
  backend.DrawView(view, env);
}

std::shared_ptr<RenderBackend> UiRenderer::WrapBackend(std::shared_ptr<RenderBackend> inner) {
  if (!inner) return inner;
  return std::make_shared<OverlayBackend>(std::move(inner));
}

}  // namespace engine
