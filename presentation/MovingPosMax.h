#pragma once
// Moves an object through a list of positions, one after another with pauses, once the line has
// passed through this trigger. A revival puts the recorded start position back.
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "presentation/MaxAnimation.h"

namespace Veltor {

class MovingPosMax : public MaxAnimation {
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

  std::vector<Max> Position;
  bool manualRecord = false;
  bool local = false;
  // World position; authored when `manualRecord`, else recorded when the component first runs.
  engine::Vector3 StartPos{0, 0, 0};

  void SetPos() { PlaySteps(); }
  void ClearPos() { RestoreStart(); }

  static void Reflect(engine::TypeBuilder<MovingPosMax>& t) {
    t.Field("animatedObject", &MovingPosMax::animatedObject)
        .Field("Position", &MovingPosMax::Position)
        .Field("manualRecord", &MovingPosMax::manualRecord)
        .Field("local", &MovingPosMax::local)
        .Field("StartPos", &MovingPosMax::StartPos)
        .Method("SetPos", &MovingPosMax::SetPos)
        .Method("ClearPos", &MovingPosMax::ClearPos);
  }

 protected:
  const char* KindName() const override { return "MovingPosMax"; }
  void RecordStart(engine::Transform& target) override;
  void WriteStart(engine::Transform& target) const override;
  void AppendSteps(engine::Sequence& sequence, engine::Transform& target) const override;
};

}  // namespace Veltor
