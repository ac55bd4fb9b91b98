#pragma once
// Scales an object through a list of local scales, one after another with pauses, once the line
// has passed through this trigger. A revival (when `useRevive`) puts the recorded scale back.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Veltor {

class MainLine;

class ScaleMax : public engine::Behaviour {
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

  engine::Ref<engine::Transform> animatedObject;
  std::vector<Max> Sca;
  bool manualScale = false;
  bool useRevive = false;
  // Local scale; authored when `manualScale`, else recorded when the component first runs.
  engine::Vector3 scale{1, 1, 1};
  std::int32_t checkPointCount = 0;
  bool done = false;
  engine::Ref<MainLine> mainLine;

  // Plays the steps from where the object is now.
  void SetScale();
  // Puts the recorded scale back at once (and stops the steps of this component).
  void ResetScale();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<ScaleMax>& t) {
    t.Field("animatedObject", &ScaleMax::animatedObject)
        .Field("Sca", &ScaleMax::Sca)
        .Field("manualScale", &ScaleMax::manualScale)
        .Field("useRevive", &ScaleMax::useRevive)
        .Field("scale", &ScaleMax::scale)
        .Method("SetScale", &ScaleMax::SetScale)
        .Method("ResetScale", &ScaleMax::ResetScale);
  }

 private:
  engine::Sequence sequence_;
};

}  // namespace Veltor
