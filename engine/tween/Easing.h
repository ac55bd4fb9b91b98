#pragma once
// Ease curves: progress in [0, 1] (may overshoot) for a time within a duration.
#include <string>
#include <string_view>

#include "engine/tween/Ease.h"

namespace engine {

class Easing {
 public:
  static constexpr float DefaultOvershoot = 1.70158f;
  static constexpr float DefaultPeriod = 0.0f;

  // `overshoot` is the overshoot of the Back eases, the amplitude of the Elastic ones and the number of
  // flashes of the Flash ones; `period` is the Elastic period (0: a share of the duration) or the Flash
  // power. Unset and unknown values act as OutQuad.
  static float Evaluate(Ease ease, float time, float duration, float overshoot = DefaultOvershoot,
                        float period = DefaultPeriod);

  // "InOutSine" <-> Ease::InOutSine; unknown names give Unset.
  static std::string_view Name(Ease ease);
  static Ease FromName(std::string_view name);
  // Out-of-range numbers give Unset.
  static Ease FromNumber(int number);
};

}  // namespace engine
