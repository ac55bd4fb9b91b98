#pragma once
// Spins the object about one of its own axes by a fixed angle every frame (so faster at higher
// frame rates); with UseDieStop only while the line runs.
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "presentation/Axis.h"

namespace Veltor {

class MainLine;

class SelfRotating : public engine::Behaviour {
 public:
  bool UseDieStop = true;
  float Speed = 0;  // degrees per frame
  Axis RotateShaft = Axis::x;
  engine::Ref<MainLine> mainLine;

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<SelfRotating>& t) {
    t.Field("UseDieStop", &SelfRotating::UseDieStop)
        .Field("Speed", &SelfRotating::Speed)
        .Field("RotateShaft", &SelfRotating::RotateShaft);
  }

 private:
  // The same turn every frame, worked out again only when the speed or the axis changes.
  engine::Quaternion step_;
  float stepSpeed_ = std::numeric_limits<float>::quiet_NaN();
  Axis stepShaft_ = Axis::x;
};

}  // namespace Veltor
