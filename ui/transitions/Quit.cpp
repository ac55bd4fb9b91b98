/*
 * Saves preferences only when their store is open; a failed save is logged and does not stop the
 * quit.
 */
#include "ui/transitions/Quit.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace Veltor::NewUI {

void Quit::QuitGame() {
  QuitTheGame();
}

void Quit::QuitTheGame() {
  if (engine::Prefs::IsOpen() && !engine::Prefs::Save())
    engine::Log::Error("[Quit] The preference store could not be saved.");
  engine::Application::Quit();
}

}  // namespace Veltor::NewUI
