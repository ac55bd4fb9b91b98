#pragma once
// Base of the components that draw something (mesh, sprite and text renderers), and the render
// system: Install(backend) adds the frame's render phase, which draws every enabled camera by depth.
//
// Materials: the shared material is used by every renderer that holds it, so changing it changes
// all of them; GetMaterial() gives this renderer its own copy on first use (and from then on).
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Mesh;
template <class T>
class TypeBuilder;

class Renderer : public Behaviour {
 public:
  static void Reflect(TypeBuilder<Renderer>& t);
  ~Renderer() override;

  std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  // This renderer's own copy of its first material.
  std::shared_ptr<Material> GetMaterial();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;  // among transparent draws: higher draws later

  // World-space box around what it draws (empty box when it draws nothing).
  Bounds WorldBounds() const;
  // Whether any camera drew it in the last frame.
  bool IsVisible() const;

  // The render system.
  static void Install(std::shared_ptr<RenderBackend> backend);
  // Removes the render phase and releases the backend (before its GL context goes).
  static void Uninstall();
  static RenderBackend* Backend();
  // Draws every enabled camera now (the render phase calls this once per frame).
  static void RenderFrame();
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();
  // Every renderer that exists, enabled or not.
  static const std::vector<Renderer*>& All();

 protected:
  Renderer();
  // What to draw; none when there is nothing.
  virtual const Mesh* DrawMesh() const = 0;
  virtual Color Tint() const { return Color::White(); }
  virtual const Texture* TextureOverride() const { return nullptr; }
  virtual std::shared_ptr<Material> FallbackMaterial() const { return Material::DefaultMaterial(); }

 private:
  friend struct RenderCollector;
  std::vector<std::shared_ptr<Material>> materials_;
  bool instanced_ = false;
  long long lastDrawnFrame_ = -1;
};

}  // namespace engine
