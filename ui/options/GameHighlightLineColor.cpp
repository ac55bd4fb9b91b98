/*
 * Loads the stored switch into a static mirror, writing false first when the key is missing, and
 * flips and stores that mirror on change.
 */
#include "ui/options/GameHighlightLineColor.h"

#include "engine/core/Log.h"
#include "storage/FunctionHelper.h"

namespace Veltor::NewUI {

void GameHighlightLineColor::Start() {
  if (!FunctionHelper::HasBool(ColorToggleKey)) {
    FunctionHelper::SetBool(ColorToggleKey, false);
    CurrentColorToggle = false;
    engine::Log::Info("Line color highlight key doesn't exist. Initialized as disabled.");
  } else {
    CurrentColorToggle = FunctionHelper::GetBool(ColorToggleKey);
  }
  // A notification here would run OnColorToggleChanged and invert the value just loaded.
  if (colorToggle) colorToggle->SetIsOnWithoutNotify(CurrentColorToggle);
}

void GameHighlightLineColor::OnColorToggleChanged() {
  CurrentColorToggle = !CurrentColorToggle;
  FunctionHelper::SetBool(ColorToggleKey, CurrentColorToggle);
}

}  // namespace Veltor::NewUI
