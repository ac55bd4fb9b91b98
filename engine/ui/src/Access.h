#pragma once
// The UI update's way into the per-frame state of graphics, rectangles and canvases.
#include <vector>

#include "Roles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_internal {

struct Access {
  static std::unique_ptr<Roles>& RolesSlot(const RectTransform& rt) { return rt.roles_; }
  static Rect& NotifiedRect(RectTransform& rt) { return rt.notifiedRect_; }
  static bool DetectChanges(Graphic& g) { return g.DetectChanges(); }
  static bool TakePushed(Graphic& g) {
    bool p = g.pushed_;
    g.pushed_ = false;
    return p;
  }
  static void SetDepth(Graphic& g, int d) { g.depth_ = d; }
  static std::vector<Graphic*>& Drawn(Canvas& c) { return c.drawn_; }
};

}  // namespace engine::ui_internal
