#pragma once
// Puts the line (and, when asked, the camera rig's follower) at a marker when the line passes.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class TeleportTo : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> targetPositionObject;
  bool setCameraPosition = false;

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<TeleportTo>& t);
};

}  // namespace Veltor
