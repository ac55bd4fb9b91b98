/*
 * Turns the object each Update unless time is stopped or the line test fails.
 */
#include "presentation/SelfRotating2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/line/MainLine.h"

namespace Veltor {

void SelfRotating2::Update() {
  if (engine::Time::TimeScale() == 0) return;
  if (!NoLine) {
    const MainLine* line = MainLine::Instance();
    if (!line || !line->Started || line->StopAnimation) return;
  }
  // A speed of 2 gives 120 degrees a second, so 2.4 degrees in a 0.02 s frame.
  GetTransform()->Rotate(AxisVector(RotTransform), speed * 60 * engine::Time::DeltaTime(), engine::Space::Self);
}

}  // namespace Veltor
