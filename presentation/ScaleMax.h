#pragma once
// Scales an object through a list of local scales, one after another with pauses, once the line
// has passed through this trigger. A revival (when `useRevive`) puts the recorded scale back.
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "presentation/MaxAnimation.h"

namespace Veltor {

class ScaleMax : public MaxAnimation {
 public:
  struct Max {
    engine::Vector3 Scale{1, 1, 1};
    float PosTime = 0;
    float WaitTime = 0;
    engine::Ease ease = engine::Ease::Unset;
    static void Reflect(engine::TypeBuilder<Max>& t) {
      t.Field("Scale", &Max::Scale)
          .Field("PosTime", &Max::PosTime)
          .Field("WaitTime", &Max::WaitTime)
          .Field("ease", &Max::ease);
    }
  };

  std::vector<Max> Sca;
  bool manualScale = false;
  bool useRevive = false;
  // Local scale; authored when `manualScale`, else recorded when the component first runs.
  engine::Vector3 scale{1, 1, 1};

  void SetScale() { PlaySteps(); }
  void ResetScale() { RestoreStart(); }

  static void Reflect(engine::TypeBuilder<ScaleMax>& t) {
    t.Field("animatedObject", &ScaleMax::animatedObject)
        .Field("Sca", &ScaleMax::Sca)
        .Field("manualScale", &ScaleMax::manualScale)
        .Field("useRevive", &ScaleMax::useRevive)
        .Field("scale", &ScaleMax::scale)
        .Method("SetScale", &ScaleMax::SetScale)
        .Method("ResetScale", &ScaleMax::ResetScale);
  }

 protected:
  const char* KindName() const override { return "ScaleMax"; }
  void RecordStart(engine::Transform& target) override;
  void WriteStart(engine::Transform& target) const override;
  void AppendSteps(engine::Sequence& sequence, engine::Transform& target) const override;
  bool Revives() const override { return useRevive; }
};

}  // namespace Veltor
