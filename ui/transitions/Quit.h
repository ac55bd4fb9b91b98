#pragma once
// Ends the game: the preference store is saved first, then the application is asked to quit.
#include "engine/core/Behaviour.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class Quit : public engine::Behaviour {
 public:
  void QuitGame();
  static void QuitTheGame();

  static void Reflect(engine::TypeBuilder<Quit>& t) { t.Method("QuitGame", &Quit::QuitGame); }
};

}  // namespace Veltor::NewUI
