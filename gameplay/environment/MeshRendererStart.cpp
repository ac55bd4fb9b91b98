/*
 * Applies the listed renderer states at Start, skipping empty references.
 */
#include "gameplay/environment/MeshRendererStart.h"

namespace Veltor {

void MeshRendererStart::Start() {
  for (const SingleObject& s : renderers)
    if (engine::Renderer* r = s.renderer.Get()) r->SetEnabled(s.enabled);
}

}  // namespace Veltor
