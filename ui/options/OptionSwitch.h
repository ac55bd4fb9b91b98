#pragma once
// The knob of a switch-style toggle: it slides to the on or off end as the toggle changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace Veltor::NewUI {

class OptionSwitch : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::RectTransform> knob;
  engine::Vector2 offPosition;
  engine::Vector2 onPosition;
  float slideDuration = 0.12f;  // real seconds, so it slides while the game is paused too

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(engine::TypeBuilder<OptionSwitch>& t) {
    t.Field("toggle", &OptionSwitch::toggle)
        .Field("knob", &OptionSwitch::knob)
        .Field("offPosition", &OptionSwitch::offPosition)
        .Field("onPosition", &OptionSwitch::onPosition)
        .Field("slideDuration", &OptionSwitch::slideDuration);
  }

 private:
  float shown_ = 0;  // 0 off .. 1 on
};

}  // namespace Veltor::NewUI
