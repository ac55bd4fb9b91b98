#pragma once
// Turns an object through a list of world Euler angles, one after another with pauses, once the
// line has passed through this trigger. A revival (when `revive`) puts the recorded rotation back.
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "presentation/MaxAnimation.h"

namespace Veltor {

class RotateRotMax : public MaxAnimation {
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

  std::vector<Max> Rotate;
  bool manualRotation = false;
  bool revive = false;
  // World rotation; authored when `manualRotation`, else recorded when the component first runs.
  engine::Quaternion rotation = engine::Quaternion::Identity();

  void DoRotate() { PlaySteps(); }
  void ResetR() { RestoreStart(); }

  static void Reflect(engine::TypeBuilder<RotateRotMax>& t) {
    t.Field("animatedObject", &RotateRotMax::animatedObject)
        .Field("Rotate", &RotateRotMax::Rotate)
        .Field("manualRotation", &RotateRotMax::manualRotation)
        .Field("revive", &RotateRotMax::revive)
        .Field("rotation", &RotateRotMax::rotation)
        .Method("DoRotate", &RotateRotMax::DoRotate)
        .Method("ResetR", &RotateRotMax::ResetR);
  }

 protected:
  const char* KindName() const override { return "RotateRotMax"; }
  void RecordStart(engine::Transform& target) override;
  void WriteStart(engine::Transform& target) const override;
  void AppendSteps(engine::Sequence& sequence, engine::Transform& target) const override;
  bool Revives() const override { return revive; }
};

}  // namespace Veltor
