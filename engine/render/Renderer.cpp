/*
 * Keeps a list of live renderers and turns it into per-camera draw lists for the installed
 * backend. Install hooks RenderFrame into the frame loop; RenderFrame builds one lighting and fog
 * snapshot, orders the cameras, and for each one has RenderCollector cull, expand and sort the
 * renderers into a RenderView for DrawView. The backend, screen size, frame counter and renderer
 * list all live in one System object. Renderers enter the list in their constructor and leave it
 * in their destructor, and the frame counter is what ties IsVisible to the latest collection.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "RenderTypes.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// State shared by the whole render system. The backend is null until Install, and the size stays
// 1280 by 720 until SetScreenSize is called. The renderer pointers are not owned.
struct System {
  std::shared_ptr<RenderBackend> backend;
  int width = 1280;
  int height = 720;
  long long frame = 0;
  std::vector<Renderer*> renderers;
};

// Built on first use, so a renderer constructed during static initialisation still finds a ready
// list, and the list outlives that renderer.
System& Sys() {
  static System s;
  return s;
}

void RegisterTypes() {
  // The static initialiser runs its lambda once per process, so repeated Install calls do not
  // register the loaders again.
  static bool once = [] {
    Resources::RegisterType<Texture2D>("Texture2D", {".png"},
                                       [](const std::filesystem::path& f) { return Texture2D::LoadFile(f); });
    Resources::RegisterType<Sprite>("Sprite", {".png"},
                                    [](const std::filesystem::path& f) { return Sprite::LoadFile(f); });
    Resources::RegisterType<Material>("Material", {".mat.json"},
                                      [](const std::filesystem::path& f) { return Material::LoadFile(f); });
    Resources::RegisterType<Mesh>("Mesh", {".obj"}, [](const std::filesystem::path& f) { return Mesh::LoadObj(f); });
    return true;
  }();
  (void)once;
}

// World box of a local box under an affine matrix.
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
  Vector3 c = m.MultiplyPoint3x4(b.center);
  Vector3 e;
  // The absolute values of each matrix row give the half-size along that world axis, so the result
  // encloses the rotated box without visiting its corners. Local extents (1, 2, 3) turned 90
  // degrees about z become (2, 1, 3).
  for (int r = 0; r < 3; ++r)
    e[r] = std::fabs(m(r, 0)) * b.extents.x + std::fabs(m(r, 1)) * b.extents.y + std::fabs(m(r, 2)) * b.extents.z;
  Bounds out;
  out.center = c;
  out.extents = e;
  return out;
}

// Six clip planes taken from the rows of projection * view, for points with -w <= x, y, z <= w.
// The planes point inwards and are left unnormalised, because Visible only looks at the sign of a
// sum whose terms all scale together.
struct Frustum {
  std::array<Vector4, 6> planes;
  explicit Frustum(const Matrix4x4& vp) {
    Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
      return Vector4(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w);
    };
    planes = {add(r3, r0, 1), add(r3, r0, -1), add(r3, r1, 1), add(r3, r1, -1), add(r3, r2, 1), add(r3, r2, -1)};
  }
  bool Visible(const Bounds& b) const {
    for (const Vector4& p : planes) {
      float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
      // r is the box's reach along the plane normal. With d = -3 and r = 2 the nearest corner is
      // still 1 outside, so the box is rejected; with r = 4 it straddles the plane and stays. A
      // box near a frustum corner can pass although it is outside, which costs a draw but loses
      // nothing.
      float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
      if (d + r < 0) return false;
    }
    return true;
  }
};

// The light named in RenderSettings wins if it is enabled and directional; otherwise the brightest
// directional light is taken. Intensity 2 with grayscale 0.3 scores 0.6 and loses to intensity 1
// with grayscale 0.8. On a tie the earlier light stays, and null means the list has no directional
// light.
Light* ChooseSun(const std::vector<Light*>& lights) {
  if (Light* s = RenderSettings::sun.Get(); s && s->IsActiveAndEnabled() && s->type == LightType::Directional) return s;
  Light* best = nullptr;
  for (Light* l : lights)
    if (l->type == LightType::Directional &&
        (!best || l->intensity * l->color.Grayscale() > best->intensity * best->color.Grayscale()))
      best = l;
  return best;
}

// Copies the global settings and lights into plain values once per frame, so every camera of that
// frame is lit the same way.
RenderEnvironment BuildEnvironment() {
  RenderEnvironment env;
  env.fog = RenderSettings::fog;
  env.fogMode = RenderSettings::fogMode;
  env.fogColor = RenderSettings::fogColor;
  env.fogStart = RenderSettings::fogStartDistance;
  env.fogEnd = RenderSettings::fogEndDistance;
  env.fogDensity = RenderSettings::fogDensity;
  env.ambientMode = RenderSettings::ambientMode;
  const float k = RenderSettings::ambientIntensity;
  switch (RenderSettings::ambientMode) {
    case AmbientMode::Skybox:
      env.ambientSky = RenderSettings::skyboxTopColor * k;
      env.ambientEquator = RenderSettings::skyboxHorizonColor * k;
      env.ambientGround = RenderSettings::skyboxBottomColor * k;
      break;
    case AmbientMode::Trilight:
      env.ambientSky = RenderSettings::ambientSkyColor * k;
      env.ambientEquator = RenderSettings::ambientEquatorColor * k;
      env.ambientGround = RenderSettings::ambientGroundColor * k;
      break;
    default:
      // Other modes use one colour from all directions, so sky, equator and ground are filled
      // alike.
      env.ambientSky = env.ambientEquator = env.ambientGround = RenderSettings::ambientSkyColor * k;
  }
  env.reflectionIntensity = RenderSettings::reflectionIntensity;
  env.skyTop = RenderSettings::skyboxTopColor;
  env.skyHorizon = RenderSettings::skyboxHorizonColor;
  env.skyBottom = RenderSettings::skyboxBottomColor;
  env.maxPointLights = QualitySettings::PixelLightCount();
  env.shadowResolution = QualitySettings::ShadowResolution();
  env.shadowDistance = QualitySettings::ShadowDistance();

  std::vector<Light*> lights = Light::AllLights();
  Light* sun = ChooseSun(lights);
  auto info = [](const Light* l) {
    LightInfo li;
    // Anything that is not directional is passed on as a point light. The range is kept at 0.01 or
    // more so it cannot be zero.
    li.type = l->type == LightType::Directional ? LightType::Directional : LightType::Point;
    li.color = l->color * l->intensity;
    li.direction = l->GetTransform()->Forward();
    li.position = l->GetTransform()->Position();
    li.range = std::max(0.01f, l->range);
    li.shadows = l->shadows != LightShadows::None;
    li.shadowStrength = Mathf::Clamp01(l->shadowStrength);
    li.shadowBias = l->shadowBias;
    return li;
  };
  if (sun) {
    // The sun must be pushed first: the next line reads its shadow flag from lights[0]. Shadows
    // need both the sun's own setting and the quality level to allow them.
    env.lights.push_back(info(sun));
    env.shadows = env.lights[0].shadows && QualitySettings::Shadows() != ShadowQuality::Disable;
  }
  for (Light* l : lights)
    if (l != sun) {
      env.lights.push_back(info(l));
      // Only the sun casts shadows, so the flag is cleared for the other lights whatever their own
      // setting.
      env.lights.back().shadows = false;
    }
  return env;
}

}  // namespace

// A separate struct so that Renderer can befriend it: it calls the protected draw hooks and reads
// materials_ directly. The view receives raw pointers, so meshes, materials and textures must stay
// alive until DrawView returns, including what FallbackMaterial hands out.
struct RenderCollector {
  static void Collect(const Camera& cam, RenderView& view, long long frame) {
    Frustum frustum(view.projection * view.view);
    // DrawMesh runs inside this loop and may rebuild a mesh, but it must not create or destroy
    // renderers, since that would change the list being walked.
    for (Renderer* r : Sys().renderers) {
      if (!r->IsActiveAndEnabled()) continue;
      GameObject* go = r->GetGameObject();
      // Layer 3 tests bit 3 of the mask; the & 31 keeps the shift within 32 bits.
      if (!((cam.cullingMask >> (go->Layer() & 31)) & 1u)) continue;
      const Mesh* mesh = r->DrawMesh();
      if (!mesh || mesh->Triangles().empty()) continue;
      Matrix4x4 model = r->GetTransform()->LocalToWorldMatrix();
      Bounds wb = TransformBounds(mesh->GetBounds(), model);
      if (!frustum.Visible(wb)) continue;
      // Set once a camera's mask and frustum let the renderer through, so one camera is enough to
      // make IsVisible true.
      r->lastDrawnFrame_ = frame;
      DrawItem item;
      item.mesh = mesh;
      item.model = model;
      item.tint = r->Tint();
      item.texture = r->TextureOverride();
      item.castShadows = r->castShadows;
      item.receiveShadows = r->receiveShadows;
      item.viewDepth = Vector3::Dot(wb.center - view.position, view.forward);
      std::shared_ptr<Material> fallback;
      // Each material slot draws the whole mesh once. An empty list still counts as one slot, and
      // empty slots share one fallback fetched on first need.
      size_t count = std::max<size_t>(1, r->materials_.size());
      for (size_t i = 0; i < count; ++i) {
        const Material* m = i < r->materials_.size() ? r->materials_[i].get() : nullptr;
        if (!m) {
          if (!fallback) fallback = r->FallbackMaterial();
          m = fallback.get();
        }
        item.material = m;
        (m->IsTransparent() ? view.transparent : view.opaque).push_back(item);
      }
    }
    // Within a queue, draws sharing a material and then a mesh end up side by side, and only equal
    // pairs are ordered near to far. Pointer order is used just for grouping and means nothing
    // beyond that.
    std::sort(view.opaque.begin(), view.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.material->RenderQueue() != b.material->RenderQueue())
        return a.material->RenderQueue() < b.material->RenderQueue();
      if (a.material != b.material) return a.material < b.material;
      if (a.mesh != b.mesh) return a.mesh < b.mesh;
      return a.viewDepth < b.viewDepth;
    });
    // Queue first, then far to near.
    std::stable_sort(view.transparent.begin(), view.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.material->RenderQueue() != b.material->RenderQueue())
        return a.material->RenderQueue() < b.material->RenderQueue();
      // Slots of one renderer have the same depth, so the stable sort keeps them in slot order
      // when their queues match.
      return a.viewDepth > b.viewDepth;
    });
  }
};

Renderer::Renderer() {
  Sys().renderers.push_back(this);
}
Renderer::~Renderer() {
  std::erase(Sys().renderers, this);
}

// Replaces slot 0 and leaves further slots alone. Clearing instanced_ makes the next GetMaterial
// copy the new material instead of handing out the shared one.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_[0] = std::move(m);
  instanced_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  instanced_ = false;
}

// Copies slot 0, or the fallback when that is empty, and stores the copy back so drawing uses it.
// Later calls return the same copy until a setter clears instanced_; both setters do so, which is
// why materials_ is never empty at the return.
std::shared_ptr<Material> Renderer::GetMaterial() {
  if (!instanced_) {
    std::shared_ptr<Material> source = SharedMaterial();
    if (!source) source = FallbackMaterial();
    auto copy = std::make_shared<Material>(*source);
    if (materials_.empty())
      materials_.push_back(copy);
    else
      materials_[0] = copy;
    instanced_ = true;
  }
  return materials_[0];
}

// With no mesh the box has zero size and sits at the object's position.
Bounds Renderer::WorldBounds() const {
  const Mesh* mesh = DrawMesh();
  if (!mesh) return Bounds(GetTransform()->Position(), Vector3::Zero());
  return TransformBounds(mesh->GetBounds(), GetTransform()->LocalToWorldMatrix());
}

void Renderer::Install(std::shared_ptr<RenderBackend> backend) {
  RegisterTypes();
  RegisterRenderTypes();
  QualitySettings::Levels();
  Sys().backend = std::move(backend);
  FrameLoop::AddSystem(FramePhase::Render, "render", [] { RenderFrame(); });
}

// The phase is removed before the backend reference is dropped. Another holder of the shared
// pointer still keeps the backend alive.
void Renderer::Uninstall() {
  FrameLoop::RemoveSystem("render");
  Sys().backend.reset();
}

// lastDrawnFrame_ starts at -1 and the counter at 0, so nothing counts as visible before the first
// frame.
bool Renderer::IsVisible() const {
  return lastDrawnFrame_ == Sys().frame;
}

RenderBackend* Renderer::Backend() {
  return Sys().backend.get();
}

void Renderer::RenderFrame() {
  RenderBackend* backend = Backend();
  if (!backend) return;
  System& s = Sys();
  // Advanced before collection so the marks made below match it. A backend that needs no draw
  // lists still advances it, leaving every renderer not visible; with no backend the count stands
  // still.
  ++s.frame;
  backend->BeginFrame(s.width, s.height, QualitySettings::AntiAliasing());
  if (!backend->NeedsDrawLists()) {
    // BeginFrame has already run, so this early exit must close the frame too.
    backend->EndFrame();
    return;
  }
  RenderEnvironment env = BuildEnvironment();

  std::vector<Camera*> cams = Camera::AllCameras();
  // Cameras drawing into textures go first, so the screen shows this frame's pictures.
  std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
    bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
    if (ta != tb) return ta;
    // Lower depth draws first, and cameras of equal depth keep the order AllCameras gave them.
    return a->depth < b->depth;
  });
  Camera* main = Camera::Main();
  for (Camera* cam : cams) {
    RenderView view;
    const Transform* t = cam->GetTransform();
    view.view = cam->WorldToCameraMatrix();
    view.projection = cam->ProjectionMatrix();
    view.position = t->Position();
    view.forward = t->Forward();
    view.nearClip = cam->nearClipPlane;
    view.farClip = cam->farClipPlane;
    view.fieldOfView = cam->fieldOfView;
    view.clearFlags = cam->clearFlags;
    view.background = cam->backgroundColor;
    view.target = cam->targetTexture.get();
    int tw = view.target ? view.target->Width() : s.width;
    int th = view.target ? view.target->Height() : s.height;
    // The camera rect is a fraction of its target: x = 0.5 on a 1280-pixel screen starts at pixel
    // 640.
    view.x = static_cast<int>(cam->rect.x * tw);
    view.y = static_cast<int>(cam->rect.y * th);
    view.width = cam->PixelWidth();
    view.height = cam->PixelHeight();
    RenderCollector::Collect(*cam, view, s.frame);
    // Post-processing is resolved only for the main camera, and only when it draws to the screen.
    if (cam == main && !view.target) view.post = PostProcessVolume::Resolve();
    backend->DrawView(view, env);
  }
  backend->EndFrame();
}

// Sizes below 1 are raised to 1, so a 0 by 0 window is stored as 1 by 1 and the size read back is
// never zero.
void Renderer::SetScreenSize(int width, int height) {
  Sys().width = std::max(1, width);
  Sys().height = std::max(1, height);
}
int Renderer::ScreenWidth() {
  return Sys().width;
}
int Renderer::ScreenHeight() {
  return Sys().height;
}
const std::vector<Renderer*>& Renderer::All() {
  return Sys().renderers;
}

}  // namespace engine
