#pragma once

namespace engine {

// Registers the render components, their enums and the render asset types that only documents
// need (render textures, post-processing profiles) with the document reader; idempotent.
void RegisterRenderTypes();

}  // namespace engine
