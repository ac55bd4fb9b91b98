#pragma once
// The music delay of the options page: -1.00 .. 1.00 s in steps of 0.01 s, read by the line player.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "storage/PrefKeys.h"
#include "storage/settings/SettingValues.h"

namespace Veltor::NewUI {

class GameMusicDelay : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> decreaseButton;
  engine::Ref<engine::Text> delayText;
  engine::Ref<engine::Button> increaseButton;
  float Delay = 0;
  static constexpr std::string_view DelayKey = PrefKeys::GameMusicDelay.name;
  static constexpr float AddAmount = SettingValues::DelayStep;
  static constexpr float LimitValue = SettingValues::DelayLimit;

  void Start() override;
  // Bound to the two buttons.
  void SetValue(bool add);

  static void Reflect(engine::TypeBuilder<GameMusicDelay>& t) {
    t.Field("decreaseButton", &GameMusicDelay::decreaseButton)
        .Field("delayText", &GameMusicDelay::delayText)
        .Field("increaseButton", &GameMusicDelay::increaseButton)
        .Method("SetValue", &GameMusicDelay::SetValue);
  }

 private:
  void UpdateControl();
};

}  // namespace Veltor::NewUI
