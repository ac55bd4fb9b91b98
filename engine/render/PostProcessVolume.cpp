/*
 * Keeps a list of living volumes, joined in the constructor and left in the destructor, and works
 * out from it which effects apply. Resolve sorts the usable volumes by rising priority, and Take
 * searches them from the back for each effect.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<PostProcessVolume*>& Volumes() {
  static std::vector<PostProcessVolume*> v;
  return v;
}

// The first volume holding the effect decides, even if it is disabled there: bloom switched off at
// priority 5 hides bloom switched on at 1.
template <class T>
void Take(const std::vector<PostProcessVolume*>& sorted, std::shared_ptr<const T>& out) {
  for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
    if (T* t = (*it)->profile->GetSetting<T>()) {
      if (t->enabled.value) out = std::make_shared<T>(*t);
      return;
    }
  }
}
}  // namespace

PostProcessVolume::PostProcessVolume() {
  Volumes().push_back(this);
}
PostProcessVolume::~PostProcessVolume() {
  std::erase(Volumes(), this);
}

const std::vector<PostProcessVolume*>& PostProcessVolume::All() {
  return Volumes();
}

PostProcessStack PostProcessVolume::Resolve() {
  std::vector<PostProcessVolume*> active;
  for (auto* v : Volumes())
    if (v->IsActiveAndEnabled() && v->profile && v->weight > 0) active.push_back(v);
  // Stability keeps equal priorities in creation order, so the backward search meets the later one
  // first.
  std::stable_sort(active.begin(), active.end(), [](auto* a, auto* b) { return a->priority < b->priority; });
  PostProcessStack s;
  Take(active, s.ambientOcclusion);
  Take(active, s.bloom);
  Take(active, s.colorGrading);
  Take(active, s.depthOfField);
  Take(active, s.motionBlur);
  Take(active, s.vignette);
  return s;
}

}  // namespace engine
