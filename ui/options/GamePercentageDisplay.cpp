/*
 * Loads the stored switch into a static mirror, writing true first when the key is missing, and
 * flips and stores that mirror on change.
 */
#include "ui/options/GamePercentageDisplay.h"

#include "engine/core/Log.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

void GamePercentageDisplay::Start() {
  if (!FunctionHelper::HasBool(PercentageToggleKey)) {
    FunctionHelper::SetBool(PercentageToggleKey, true);
    CurrentPercentageToggle = true;
    engine::Log::Info("Percentage display key doesn't exist. Initialized as enabled.");
  } else {
    CurrentPercentageToggle = FunctionHelper::GetBool(PercentageToggleKey);
  }
  // Set silently: the change handler flips rather than reads the toggle, so a notification would
  // undo the load.
  if (percentageToggle) percentageToggle->SetIsOnWithoutNotify(CurrentPercentageToggle);
}

void GamePercentageDisplay::OnPercentageToggleChanged() {
  CurrentPercentageToggle = !CurrentPercentageToggle;
  FunctionHelper::SetBool(PercentageToggleKey, CurrentPercentageToggle);
}

}  // namespace Veltor::NewUI
