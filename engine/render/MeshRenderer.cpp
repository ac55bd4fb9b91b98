/*
 * Fetches the mesh to draw, looking up its filter until one is found.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

const Mesh* MeshRenderer::DrawMesh() const {
  if (!filter_) filter_ = GetComponent<MeshFilter>();
  return filter_ ? filter_->SharedMesh().get() : nullptr;
}

}  // namespace engine
