#pragma once
// The options page's window-size list. On this desktop build the chosen size applies to the window
// at once (full screen stays as it is) and is stored for the next start.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Dropdown.h"
#include "storage/settings/GameDisplay.h"

namespace Veltor::NewUI {

class GameResolution : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> resolutionDropdown;

  // Fills the list with the sizes the display offers and shows the current one.
  void Start() override;
  // Bound to the drop-down: the entry at its selected index; nothing when there is none.
  void SetGameResolution();
  void SetResolution(const ScreenResolution& resolution);
  static ScreenResolution GetGameResolution();

  const std::vector<ScreenResolution>& SupportedResolutions() const { return _supportedResolutions; }

  static void Reflect(engine::TypeBuilder<GameResolution>& t) {
    t.Field("resolutionDropdown", &GameResolution::resolutionDropdown)
        .Method("SetGameResolution", &GameResolution::SetGameResolution);
  }

 private:
  // Above and below the items inside the list (its viewport's insets).
  static constexpr float kListPadding = 16;
  void FitListToOptions(size_t count);

  std::vector<ScreenResolution> _supportedResolutions;
  float tallestList_ = 0;
};

}  // namespace Veltor::NewUI
