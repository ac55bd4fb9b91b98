#pragma once
// The master volume slider of the options page.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class GameVolume : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Text> volumeText;
  static constexpr std::string_view volumeKey = PrefKeys::GameVolume.name;

  void Start() override;
  // Bound to the slider: the output volume, the label and the store follow the slider.
  void OnVolumeChanged();

  static void Reflect(engine::TypeBuilder<GameVolume>& t) {
    t.Field("volumeSlider", &GameVolume::volumeSlider)
        .Field("volumeText", &GameVolume::volumeText)
        .Method("OnVolumeChanged", &GameVolume::OnVolumeChanged);
  }
};

}  // namespace Veltor::NewUI
