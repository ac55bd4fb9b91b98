#pragma once
// Keeps its camera's far clip distance at the fog's end distance, so nothing past the fog is drawn.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace Veltor {

class ViewDistance : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;

  void Start() override;
  void LateUpdate() override;
  static void Reflect(engine::TypeBuilder<ViewDistance>& t);
};

}  // namespace Veltor
