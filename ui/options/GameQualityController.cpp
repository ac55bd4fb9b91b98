/*
 * Restores the graphics options in Start, writing a default for a missing key, and afterwards
 * turns a button press or toggle change into an updated member and a stored preference. Awake has
 * to run before Start, because UpdateQualityButtons compares with LargestQualityLevel. A quality
 * level brings its own anti-aliasing and shadows, so Start and OnQualityChanged both finish with
 * SetEveryOption, which lays the player's choices over it. A language subscription held from Start
 * to OnDestroy redraws the translated labels.
 */
#include "ui/options/GameQualityController.h"

#include <climits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "storage/FunctionHelper.h"
#include "storage/GameLanguageManager.h"
#include "storage/settings/SettingValues.h"
#include "storage/settings/StoredSettings.h"
#include "ui/options/OptionLabel.h"

namespace Veltor::NewUI {

using engine::QualitySettings;

void GameQualityController::Reflect(engine::TypeBuilder<GameQualityController>& t) {
  using C = GameQualityController;
  t.Field("qualityDecreaseButton", &C::qualityDecreaseButton)
      .Field("qualityIncreaseButton", &C::qualityIncreaseButton)
      .Field("qualityText", &C::qualityText)
      .Field("qualityTextKeys", &C::qualityTextKeys)
      .Field("antiAliasingDecreaseButton", &C::antiAliasingDecreaseButton)
      .Field("antiAliasingIncreaseButton", &C::antiAliasingIncreaseButton)
      .Field("antiAliasingText", &C::antiAliasingText)
      .Field("shadowToggle", &C::shadowToggle)
      .Field("postProcessingToggle", &C::postProcessingToggle)
      .Method("OnQualityChanged", &C::OnQualityChanged)
      .Method("OnAntiAliasingChanged", &C::OnAntiAliasingChanged)
      .Method("OnShadowChanged", &C::OnShadowChanged)
      .Method("OnPostProcessingChanged", &C::OnPostProcessingChanged);
}

void GameQualityController::Awake() {
  // The highest index, not the count: four levels give 3.
  LargestQualityLevel = static_cast<int>(QualitySettings::Levels().size()) - 1;
  engine::Log::InfoF("Current largest quality level: {0}.", LargestQualityLevel);
  // Vertical sync would tie frames to the display's refresh, so it is switched off along with
  // raising the target rate; INT_MAX is in practice no cap.
  QualitySettings::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(INT_MAX);
}

void GameQualityController::Start() {
  if (FunctionHelper::HasPreference(AntiAliasingKey)) {
    CurrentAntiAliasingLevel = FunctionHelper::GetPreference(PrefKeys::GameAntiAliasing);
  } else {
    FunctionHelper::SetPreference(PrefKeys::GameAntiAliasing, 0);
    CurrentAntiAliasingLevel = 0;
    engine::Log::Info("Anti-aliasing key doesn't exist. Current platform: Mobile. Initialized as disabled.");
  }
  // The member holds a step on the page's scale, which has to be converted to the engine's setting
  // first.
  QualitySettings::SetAntiAliasing(SettingValues::ConvertAntiAliasingLevel(CurrentAntiAliasingLevel));
  UpdateAntiAliasingButtons();
  UpdateAntiAliasingText();

  if (FunctionHelper::HasPreference(ShadowKey)) {
    // Anything stored other than 1 counts as off. OnShadowChanged relies on the value being 0 or
    // 1.
    CurrentShadowLevel = FunctionHelper::GetPreference(PrefKeys::GameShadow) == 1 ? 1 : 0;
  } else {
    FunctionHelper::SetPreference(PrefKeys::GameShadow, 0);
    QualitySettings::SetShadows(engine::ShadowQuality::Disable);
    CurrentShadowLevel = 0;
    engine::Log::Info("Shadow key doesn't exist. Current platform: Mobile. Initialized as disabled.");
  }
  // Silent, because OnShadowChanged flips the level and would turn a restored 1 back into 0.
  if (shadowToggle) shadowToggle->SetIsOnWithoutNotify(CurrentShadowLevel == 1);

  if (!FunctionHelper::HasBool(PostProcessingKey)) {
    FunctionHelper::SetBool(PostProcessingKey, false);
    CurrentPostProcessing = false;
    engine::Log::Info("Post processing key doesn't exist. Current platform: Mobile. Initialized as disabled.");
  } else {
    CurrentPostProcessing = FunctionHelper::GetBool(PostProcessingKey);
  }
  if (postProcessingToggle) postProcessingToggle->SetIsOnWithoutNotify(CurrentPostProcessing);

  // The level in effect is needed before the quality buttons, the quality text and SetEveryOption
  // below, all of which use CurrentQualityLevel.
  if (FunctionHelper::HasPreference(QualityKey)) {
    QualitySettings::SetQualityLevel(FunctionHelper::GetPreference(PrefKeys::GameVideoQuality), true);
  } else {
    FunctionHelper::SetPreference(PrefKeys::GameVideoQuality, 2);
    QualitySettings::SetQualityLevel(2, true);
    engine::Log::Info("Quality key doesn't exist. Current platform: Mobile. Initialized as high.");
  }
  // The platform clamps a stored level beyond its levels; the page shows the level in effect.
  CurrentQualityLevel = QualitySettings::GetQualityLevel();

  UpdateQualityButtons();
  UpdateQualityText();
  // This also brings a stored shadow choice into effect, which the branch for an existing key
  // above merely loads.
  SetEveryOption();
  languageToken_ = GameLanguageManager::onLanguageChanged.Add(this, &GameQualityController::OnLanguageChanged);
}

void GameQualityController::OnDestroy() {
  // A zero token means there is no subscription, as when the object is destroyed before its Start
  // has run.
  if (languageToken_) GameLanguageManager::onLanguageChanged.Remove(languageToken_);
  languageToken_ = 0;
}

// The argument goes unused, since the update methods look their texts up again through
// GameLanguageManager.
void GameQualityController::OnLanguageChanged(Language) {
  UpdateQualityText();
  UpdateAntiAliasingText();
}

void GameQualityController::SetEveryOption() const {
  StoredSettings::ApplyQuality(CurrentQualityLevel, CurrentAntiAliasingLevel, CurrentShadowLevel);
}

void GameQualityController::OnQualityChanged(bool increase) {
  if (increase) {
    QualitySettings::IncreaseLevel(true);
  } else {
    QualitySettings::DecreaseLevel(true);
  }
  // The level is read back instead of counted here, so the stored value and the page match what
  // the engine settled on.
  CurrentQualityLevel = QualitySettings::GetQualityLevel();
  FunctionHelper::SetPreference(PrefKeys::GameVideoQuality, CurrentQualityLevel);
  UpdateQualityButtons();
  UpdateQualityText();
  SetEveryOption();
}

void GameQualityController::OnAntiAliasingChanged(bool increase) {
  // There is no clamp at this point: UpdateAntiAliasingButtons hides the button that would lead
  // past either end.
  CurrentAntiAliasingLevel += increase ? 1 : -1;
  QualitySettings::SetAntiAliasing(SettingValues::ConvertAntiAliasingLevel(CurrentAntiAliasingLevel));
  FunctionHelper::SetPreference(PrefKeys::GameAntiAliasing, CurrentAntiAliasingLevel);
  UpdateAntiAliasingButtons();
  UpdateAntiAliasingText();
}

void GameQualityController::OnShadowChanged() {
  // Swaps the two states: 1 - 0 is 1 and 1 - 1 is 0.
  CurrentShadowLevel = 1 - CurrentShadowLevel;
  QualitySettings::SetShadows(CurrentShadowLevel == 1 ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
  FunctionHelper::SetPreference(PrefKeys::GameShadow, CurrentShadowLevel);
}

void GameQualityController::OnPostProcessingChanged() {
  CurrentPostProcessing = !CurrentPostProcessing;
  // The change goes to the static mirror and the store, with no call to QualitySettings as the
  // other options have.
  FunctionHelper::SetBool(PostProcessingKey, CurrentPostProcessing);
}

void GameQualityController::UpdateQualityButtons() {
  // Both buttons come back first, because the previous level may have been at an end and hidden
  // one of them.
  OptionLabel::SetShown(qualityDecreaseButton, true);
  OptionLabel::SetShown(qualityIncreaseButton, true);
  if (CurrentQualityLevel <= 0) {
    OptionLabel::SetShown(qualityDecreaseButton, false);
  } else if (CurrentQualityLevel >= LargestQualityLevel) {
    OptionLabel::SetShown(qualityIncreaseButton, false);
  }
}

void GameQualityController::UpdateAntiAliasingButtons() {
  OptionLabel::SetShown(antiAliasingDecreaseButton, true);
  OptionLabel::SetShown(antiAliasingIncreaseButton, true);
  if (CurrentAntiAliasingLevel <= 0) {
    OptionLabel::SetShown(antiAliasingDecreaseButton, false);
  } else if (CurrentAntiAliasingLevel >= SettingValues::LargestAntiAliasingLevel) {
    OptionLabel::SetShown(antiAliasingIncreaseButton, false);
  }
}

void GameQualityController::UpdateQualityText() {
  // The keys are matched to levels by position, so with three keys level 3 is already past the
  // list and takes the fallback.
  if (CurrentQualityLevel < 0 || CurrentQualityLevel >= static_cast<int>(qualityTextKeys.size())) {
    // An authored list shorter than the levels: the level's own name rather than nothing.
    const auto& levels = QualitySettings::Levels();
    if (CurrentQualityLevel >= 0 && CurrentQualityLevel < static_cast<int>(levels.size()))
      OptionLabel::Show(qualityText, levels[CurrentQualityLevel].name);
    return;
  }
  OptionLabel::Show(qualityText, GameLanguageManager::GetText(qualityTextKeys[CurrentQualityLevel]));
}

void GameQualityController::UpdateAntiAliasingText() {
  std::string label = SettingValues::AntiAliasingLabel(CurrentAntiAliasingLevel);
  // An empty label stands for the disabled state, which is the one text here that needs
  // translation; this is why a language change redraws it.
  OptionLabel::Show(antiAliasingText, label.empty() ? GameLanguageManager::GetText("settings.disabled") : label);
}

}  // namespace Veltor::NewUI
