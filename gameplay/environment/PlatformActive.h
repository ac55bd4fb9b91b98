#pragma once
// Switches objects on or off for the platform the game runs on, once, when it first becomes active.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class PlatformActive : public engine::Behaviour {
 public:
  struct Activation {
    engine::Ref<engine::GameObject> target;
    bool active = false;
    // As engine::Application::Platform() names it ("Linux", "Android").
    std::string platform;

    static void Reflect(engine::TypeBuilder<Activation>& t) {
      t.Field("target", &Activation::target)
          .Field("active", &Activation::active)
          .Field("platform", &Activation::platform);
    }
  };

  std::vector<Activation> activationList;

  void Start() override;
  static void Reflect(engine::TypeBuilder<PlatformActive>& t) {
    t.Field("activationList", &PlatformActive::activationList);
  }
};

}  // namespace Veltor
