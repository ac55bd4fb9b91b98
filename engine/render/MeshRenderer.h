#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (each material draws the
// whole mesh, in order).
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

 protected:
  const Mesh* DrawMesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
