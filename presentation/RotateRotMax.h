#pragma once
// Turns an object through a list of world Euler angles, one after another with pauses, once the
// line has passed through this trigger. A revival (when `revive`) puts the recorded rotation back.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Veltor {

class MainLine;

class RotateRotMax : public engine::Behaviour {
 public:
  struct Max {
    engine::Vector3 Rot{0, 0, 0};  // world Euler angles, degrees
    float PosTime = 0;
    float WaitTime = 0;
    engine::Ease ease = engine::Ease::Unset;
    static void Reflect(engine::TypeBuilder<Max>& t) {
      t.Field("Rot", &Max::Rot)
          .Field("PosTime", &Max::PosTime)
          .Field("WaitTime", &Max::WaitTime)
          .Field("ease", &Max::ease);
    }
  };

  engine::Ref<engine::Transform> animatedObject;
  std::vector<Max> Rotate;
  bool manualRotation = false;
  bool revive = false;
  // World rotation; authored when `manualRotation`, else recorded when the component first runs.
  engine::Quaternion rotation = engine::Quaternion::Identity();
  std::int32_t checkPointCount = 0;
  bool done = false;
  engine::Ref<MainLine> mainLine;

  // Plays the steps from where the object is now.
  void DoRotate();
  // Puts the recorded rotation back at once (and stops the steps of this component).
  void ResetR();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<RotateRotMax>& t) {
    t.Field("animatedObject", &RotateRotMax::animatedObject)
        .Field("Rotate", &RotateRotMax::Rotate)
        .Field("manualRotation", &RotateRotMax::manualRotation)
        .Field("revive", &RotateRotMax::revive)
        .Field("rotation", &RotateRotMax::rotation)
        .Method("DoRotate", &RotateRotMax::DoRotate)
        .Method("ResetR", &RotateRotMax::ResetR);
  }

 private:
  engine::Sequence sequence_;
};

}  // namespace Veltor
