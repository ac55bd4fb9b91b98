#pragma once
// The options page's graphics controls: quality level, anti-aliasing, shadows and the post-processing
// switch, each restored from the store when the page first starts and stored on every change.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "storage/Language.h"
#include "storage/PrefKeys.h"

namespace Veltor::NewUI {

class GameQualityController : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> qualityDecreaseButton;
  engine::Ref<engine::Button> qualityIncreaseButton;
  engine::Ref<engine::Text> qualityText;
  std::vector<std::string> qualityTextKeys;
  engine::Ref<engine::Button> antiAliasingDecreaseButton;
  engine::Ref<engine::Button> antiAliasingIncreaseButton;
  engine::Ref<engine::Text> antiAliasingText;
  engine::Ref<engine::Toggle> shadowToggle;
  engine::Ref<engine::Toggle> postProcessingToggle;

  int LargestQualityLevel = 0;
  int CurrentQualityLevel = 0;
  static constexpr std::string_view QualityKey = PrefKeys::GameVideoQuality.name;
  int CurrentAntiAliasingLevel = 0;
  static constexpr std::string_view AntiAliasingKey = PrefKeys::GameAntiAliasing.name;
  int CurrentShadowLevel = 0;
  static constexpr std::string_view ShadowKey = PrefKeys::GameShadow.name;
  inline static bool CurrentPostProcessing = false;
  static constexpr std::string_view PostProcessingKey = PrefKeys::GamePostProcessing.name;

  void OnQualityChanged(bool increase);
  void OnAntiAliasingChanged(bool increase);
  void OnShadowChanged();
  void OnPostProcessingChanged();
  // Quality level, then the player's anti-aliasing and shadows over the level's own.
  void SetEveryOption() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<GameQualityController>& t);

 private:
  void UpdateQualityButtons();
  void UpdateQualityText();
  void UpdateAntiAliasingButtons();
  void UpdateAntiAliasingText();
  void OnLanguageChanged(Language language);

  engine::EventToken languageToken_ = 0;
};

}  // namespace Veltor::NewUI
