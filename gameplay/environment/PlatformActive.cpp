/*
 * Applies the entries whose platform text equals the running platform's name exactly, including
 * case; other objects keep their state.
 */
#include "gameplay/environment/PlatformActive.h"

#include "engine/core/Application.h"

namespace Veltor {

void PlatformActive::Start() {
  const std::string platform = engine::Application::Platform();
  for (const Activation& a : activationList)
    if (a.platform == platform)
      if (engine::GameObject* g = a.target.Get()) g->SetActive(a.active);
}

}  // namespace Veltor
