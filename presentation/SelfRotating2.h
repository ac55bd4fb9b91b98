#pragma once
// Spins the object about one of its own axes at a rate independent of the frame rate, while the
// game runs and (unless NoLine) while the line runs and is alive.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"
#include "presentation/Axis.h"

namespace Veltor {

class SelfRotating2 : public engine::Behaviour {
 public:
  Axis RotTransform = Axis::x;
  float speed = 0;  // degrees per sixtieth of a second
  bool NoLine = false;

  void Update() override;

  static void Reflect(engine::TypeBuilder<SelfRotating2>& t) {
    t.Field("RotTransform", &SelfRotating2::RotTransform)
        .Field("speed", &SelfRotating2::speed)
        .Field("NoLine", &SelfRotating2::NoLine);
  }
};

}  // namespace Veltor
