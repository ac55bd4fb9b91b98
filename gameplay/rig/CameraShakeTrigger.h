#pragma once
// Starts a CameraShake when the line passes; Change() converts it to a rig shake trigger.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "gameplay/rig/CameraShake.h"

namespace Veltor {

class CameraShakeTrigger : public engine::Behaviour {
 public:
  engine::Ref<CameraShake> cameraShake;  // "CameraShake" in documents
  float seconds = 0;
  float quake = 0.2f;

  void Change();

  void OnTriggerEnter(engine::Collider& other) override;
  static void Reflect(engine::TypeBuilder<CameraShakeTrigger>& t);
};

}  // namespace Veltor
