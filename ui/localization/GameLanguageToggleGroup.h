#pragma once
// The language toggles of one page: the current language's toggle is on and cannot be pressed
// again; every other one is off and pressable.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"

namespace Veltor::NewUI {

class GameLanguageToggle;

class GameLanguageToggleGroup : public engine::Behaviour {
 public:
  std::vector<engine::Ref<GameLanguageToggle>> toggles;

  void SetToggleIsOn();

  void Start() override;

  static void Reflect(engine::TypeBuilder<GameLanguageToggleGroup>& t);
};

}  // namespace Veltor::NewUI
