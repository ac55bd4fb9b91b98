#pragma once
// Spins its object about its own three axes at a random speed picked once from
// [-rotatingSpeed, rotatingSpeed]. Stops for good when an animation of the same object starts.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor {

class Rotating : public engine::Behaviour {
 public:
  float rotatingSpeed = 0;
  float speed = 0;  // degrees per second, picked when it first becomes active

  void StopRotating();

  void Start() override;
  void Update() override;
  static void Reflect(engine::TypeBuilder<Rotating>& t) {
    t.Field("rotatingSpeed", &Rotating::rotatingSpeed).Method("StopRotating", &Rotating::StopRotating);
  }
};

}  // namespace Veltor
