/*
 * Lights join a shared list of unowned pointers when constructed and leave it when destroyed, so
 * AllLights() never meets a dead one.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> l;
  return l;
}
}  // namespace

Light::Light() {
  Lights().push_back(this);
}
Light::~Light() {
  std::erase(Lights(), this);
}

std::vector<Light*> Light::AllLights() {
  std::vector<Light*> out;
  for (Light* l : Lights())
    if (l->IsActiveAndEnabled()) out.push_back(l);
  return out;
}

}  // namespace engine
