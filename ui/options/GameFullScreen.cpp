/*
 * Keeps a static mirror of the window's full-screen state: Start reads it from the display, and a
 * toggle change flips it, applies it and stores 1 or 0.
 */
#include "ui/options/GameFullScreen.h"

#include "storage/FunctionHelper.h"
#include "storage/settings/GameDisplay.h"

namespace Veltor::NewUI {

void GameFullScreen::Start() {
  CurrentFullScreen = GameDisplay::Get().FullScreen();
  if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(CurrentFullScreen);
}

void GameFullScreen::OnFullScreenChanged() {
  CurrentFullScreen = !CurrentFullScreen;
  GameDisplay::Get().SetFullScreen(CurrentFullScreen);
  FunctionHelper::SetPreference(PrefKeys::GameFullScreen, CurrentFullScreen ? 1 : 0);
}

}  // namespace Veltor::NewUI
