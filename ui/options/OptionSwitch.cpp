/*
 * Moves a knob towards the side its toggle is on, polling the toggle in LateUpdate instead of
 * listening to it.
 */
#include "ui/options/OptionSwitch.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Veltor::NewUI {

void OptionSwitch::OnEnable() {
  // A page that opens shows its switches where they are, without sliding.
  shown_ = toggle && toggle->IsOn() ? 1.0f : 0.0f;
  if (knob) knob->anchoredPosition = shown_ > 0.5f ? onPosition : offPosition;
}

void OptionSwitch::LateUpdate() {
  if (!toggle || !knob) return;
  const float target = toggle->IsOn() ? 1.0f : 0.0f;
  if (shown_ == target) return;
  // At 60 frames per second and 0.12 s a step is about 0.14, so the slide takes eight frames; a
  // zero duration jumps at once.
  const float step = slideDuration > 0 ? engine::Time::UnscaledDeltaTime() / slideDuration : 1.0f;
  shown_ = target > shown_ ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
  knob->anchoredPosition = offPosition + (onPosition - offPosition) * shown_;
}

}  // namespace Veltor::NewUI
