#pragma once
// Holds the mesh a mesh renderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class TypeBuilder;

class MeshFilter final : public Component {
 public:
  static void Reflect(TypeBuilder<MeshFilter>& t);
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    instanced_ = false;
  }
  // This filter's own copy of the mesh, made on first use.
  std::shared_ptr<Mesh> GetMesh() {
    if (!instanced_ && mesh_) {
      mesh_ = mesh_->Clone();
      instanced_ = true;
    }
    return mesh_;
  }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool instanced_ = false;
};

}  // namespace engine
