#pragma once
// The stand-in game of the headless demo scene: spins its object and counts taps.
#include "engine/core/Behaviour.h"

namespace app {

class DemoSpinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 90;
  int taps = 0;

  void Update() override;

  static int TotalTaps();
  static void ResetTotals();
  template <class T>
  static void Reflect(T& t) {
    t.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
  }
};

}  // namespace app
