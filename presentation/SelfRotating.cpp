#include "presentation/SelfRotating.h"

#include "engine/core/Transform.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void SelfRotating::Start() {
  mainLine = MainLine::Instance();
}

void SelfRotating::Update() {
  if (UseDieStop) {
    const MainLine* line = mainLine.Get();
    if (!line || !line->Started || line->Stopped) return;
  }
  GetTransform()->Rotate(AxisVector(RotateShaft), Speed, engine::Space::Self);
}

}  // namespace Veltor
