/*
 * Steps a stored delay up or down and redraws its label and buttons after the change.
 * UpdateControl keeps the range by hiding the button that would step past a limit.
 */
#include "ui/options/GameMusicDelay.h"

#include "engine/core/Log.h"
#include "storage/FunctionHelper.h"
#include "ui/options/OptionLabel.h"

namespace Veltor::NewUI {

void GameMusicDelay::Start() {
  if (FunctionHelper::HasPreference(DelayKey)) {
    Delay = FunctionHelper::GetPreference(PrefKeys::GameMusicDelay);
  } else {
    FunctionHelper::SetPreference(PrefKeys::GameMusicDelay, 0.0f);
    Delay = 0;
    engine::Log::Info("Delay key doesn't exist. Initialized as 0.00s.");
  }
  Delay = SettingValues::RoundDelay(Delay);
  UpdateControl();
}

void GameMusicDelay::SetValue(bool add) {
  Delay += add ? AddAmount : -AddAmount;
  // Repeated float steps drift, so the sum is rounded before it is compared with the limits and
  // stored.
  Delay = SettingValues::RoundDelay(Delay);
  UpdateControl();
  FunctionHelper::SetPreference(PrefKeys::GameMusicDelay, Delay);
}

void GameMusicDelay::UpdateControl() {
  OptionLabel::Show(delayText, SettingValues::FormatDelay(Delay));
  OptionLabel::SetShown(decreaseButton, Delay > -LimitValue);
  OptionLabel::SetShown(increaseButton, Delay < LimitValue);
}

}  // namespace Veltor::NewUI
