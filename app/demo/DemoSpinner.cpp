/*
 * Turns its object about the y axis by an angle scaled with the frame's length, and counts taps
 * both per object and in a total shared by all spinners until ResetTotals.
 */
#include "app/demo/DemoSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace app {
namespace {
int totalTaps = 0;
}

void DemoSpinner::Update() {
  GetTransform()->Rotate({0, degreesPerSecond * engine::Time::DeltaTime(), 0});
  // Looks at the first touch only, so a second finger landing while the first is held adds
  // nothing.
  if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
    ++taps;
    ++totalTaps;
    engine::Log::InfoF("Demo: tap {} on {} at {:.3f}", taps, Name(), engine::Time::GameTime());
  }
}

int DemoSpinner::TotalTaps() {
  return totalTaps;
}
void DemoSpinner::ResetTotals() {
  totalTaps = 0;
}

}  // namespace app
