#pragma once
// The options page's full-screen switch. On this desktop build it acts on the game's window at
// once and is stored, so the next start opens the same way.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Toggle.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class GameFullScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> fullScreenToggle;
  inline static bool CurrentFullScreen = false;
  static constexpr std::string_view FullScreenKey = PrefKeys::GameFullScreen.name;

  // The toggle shows the window as it is (the command line may have chosen it).
  void Start() override;
  // Bound to the toggle.
  void OnFullScreenChanged();

  static void Reflect(engine::TypeBuilder<GameFullScreen>& t) {
    t.Field("fullScreenToggle", &GameFullScreen::fullScreenToggle)
        .Method("OnFullScreenChanged", &GameFullScreen::OnFullScreenChanged);
  }
};

}  // namespace Veltor::NewUI
