#pragma once
// The options page's switch for the highlight in the line's colour.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Toggle.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class GameHighlightLineColor : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> colorToggle;
  inline static bool CurrentColorToggle = false;
  static constexpr std::string_view ColorToggleKey = PrefKeys::GameLineColorHighlight.name;

  void Start() override;
  // Bound to the toggle; flips the mirror, which the toggle was brought in line with at start.
  void OnColorToggleChanged();

  static void Reflect(engine::TypeBuilder<GameHighlightLineColor>& t) {
    t.Field("colorToggle", &GameHighlightLineColor::colorToggle)
        .Method("OnColorToggleChanged", &GameHighlightLineColor::OnColorToggleChanged);
  }
};

}  // namespace Veltor::NewUI
