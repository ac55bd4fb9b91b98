#pragma once
// Moves an object through a list of positions, one after another with pauses, once the line has
// passed through this trigger. A revival puts the recorded start position back.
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

class MovingPosMax : public engine::Behaviour {
 public:
  struct Max {
    engine::Vector3 Pos{0, 0, 0};
    float PosTime = 0;
    float WaitTime = 0;
    engine::Ease ease = engine::Ease::Unset;
    static void Reflect(engine::TypeBuilder<Max>& t) {
      t.Field("Pos", &Max::Pos)
          .Field("PosTime", &Max::PosTime)
          .Field("WaitTime", &Max::WaitTime)
          .Field("ease", &Max::ease);
    }
  };

  engine::Ref<engine::Transform> animatedObject;
  std::vector<Max> Position;
  bool manualRecord = false;
  bool local = false;
  // World position; authored when `manualRecord`, else recorded when the component first runs.
  engine::Vector3 StartPos{0, 0, 0};
  std::int32_t checkPointCount = 0;
  bool done = false;
  engine::Ref<MainLine> mainLine;

  // Plays the steps from where the object is now.
  void SetPos();
  // Puts StartPos back at once (and stops the steps of this component).
  void ClearPos();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  static void Reflect(engine::TypeBuilder<MovingPosMax>& t) {
    t.Field("animatedObject", &MovingPosMax::animatedObject)
        .Field("Position", &MovingPosMax::Position)
        .Field("manualRecord", &MovingPosMax::manualRecord)
        .Field("local", &MovingPosMax::local)
        .Field("StartPos", &MovingPosMax::StartPos)
        .Method("SetPos", &MovingPosMax::SetPos)
        .Method("ClearPos", &MovingPosMax::ClearPos);
  }

 private:
  engine::Sequence sequence_;
};

}  // namespace Veltor
