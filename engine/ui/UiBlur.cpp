/*
 * Extends the graphic's change detection so that a new blur radius pushes the mesh again.
 */
#include "engine/ui/UiBlur.h"

namespace engine {

bool UiBlur::DetectChanges() {
  bool changed = Graphic::DetectChanges();
  if (seenRadius_ == blurRadius) return changed;
  seenRadius_ = blurRadius;
  PushMesh();
  return true;
}

}  // namespace engine
