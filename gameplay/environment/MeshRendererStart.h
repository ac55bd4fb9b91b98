/*
 * Pairs renderers with the state they should have at the start of play.
 */
#pragma once
// Switches renderers on or off once, when it first becomes active.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Renderer.h"

namespace Veltor {

class MeshRendererStart : public engine::Behaviour {
 public:
  struct SingleObject {
    engine::Ref<engine::Renderer> renderer;
    // An entry that leaves this unset switches its renderer off.
    bool enabled = false;

    static void Reflect(engine::TypeBuilder<SingleObject>& t) {
      t.Field("renderer", &SingleObject::renderer).Field("enabled", &SingleObject::enabled);
    }
  };

  // Applied in list order, so for a renderer listed twice the later entry wins.
  std::vector<SingleObject> renderers;

  void Start() override;
  static void Reflect(engine::TypeBuilder<MeshRendererStart>& t) {
    t.Field("renderers", &MeshRendererStart::renderers);
  }
};

}  // namespace Veltor
