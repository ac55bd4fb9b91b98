#pragma once
// The options page's switch for the percentage numbers shown in levels.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Toggle.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class GamePercentageDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> percentageToggle;
  inline static bool CurrentPercentageToggle = true;
  static constexpr std::string_view PercentageToggleKey = PrefKeys::GameDisplayPercentages.name;

  void Start() override;
  // Bound to the toggle; flips the mirror, which the toggle was brought in line with at start.
  void OnPercentageToggleChanged();

  static void Reflect(engine::TypeBuilder<GamePercentageDisplay>& t) {
    t.Field("percentageToggle", &GamePercentageDisplay::percentageToggle)
        .Method("OnPercentageToggleChanged", &GamePercentageDisplay::OnPercentageToggleChanged);
  }
};

}  // namespace Veltor::NewUI
