/*
 * Running fades live in one process-wide list, at most one per graphic because Start removes the
 * old one first. Each Advance adds scaled or real time and sets the blended colour.
 */
#include "CrossFades.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui_internal {
namespace {
struct Fade {
  Ref<Graphic> graphic;
  Color from, to;
  float duration = 0, elapsed = 0;
  bool realTime = false;
};
std::vector<Fade>& Fades() {
  static std::vector<Fade> all;
  return all;
}
}  // namespace

void CrossFades::Start(Graphic* g, Color target, float duration, bool ignoreTimeScale) {
  // This also happens for an immediate change, or a running fade would overwrite the target later.
  Stop(g);
  if (duration <= 0) {
    g->SetCanvasRendererColor(target);
    return;
  }
  Fades().push_back({Ref<Graphic>(g), g->CanvasRendererColor(), target, duration, 0, ignoreTimeScale});
}

void CrossFades::Stop(Graphic* g) {
  std::erase_if(Fades(), [g](const Fade& f) { return f.graphic.Get() == g; });
}

void CrossFades::Advance(float scaledDelta, float realDelta) {
  auto& all = Fades();
  for (Fade& f : all) {
    Graphic* g = f.graphic.Get();
    if (!g) continue;
    f.elapsed += f.realTime ? realDelta : scaledDelta;
    // Capped so that 0.6 s into a 0.5 s fade gives t = 1, the target itself.
    float t = std::min(1.0f, f.elapsed / f.duration);
    g->SetCanvasRendererColor(Color::LerpUnclamped(f.from, f.to, t));
  }
  std::erase_if(all, [](const Fade& f) { return !f.graphic || f.elapsed >= f.duration; });
}

void CrossFades::Clear() {
  Fades().clear();
}

}  // namespace engine::ui_internal
