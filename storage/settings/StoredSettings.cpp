/*
 * Reads the stored preferences and passes them to the audio listener, the quality settings and the
 * display. Volume and quality are set on every call, but the window is touched only for values
 * that are stored and not overruled by the caller.
 */
#include "storage/settings/StoredSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/render/QualitySettings.h"
#include "storage/FunctionHelper.h"
#include "storage/settings/GameDisplay.h"
#include "storage/settings/SettingValues.h"

namespace Veltor::NewUI {

void StoredSettings::Apply(const StartupWindow& window) {
  engine::AudioListener::SetVolume(FunctionHelper::GetPreference(PrefKeys::GameVolume));
  ApplyQuality(FunctionHelper::GetPreference(PrefKeys::GameVideoQuality),
               FunctionHelper::GetPreference(PrefKeys::GameAntiAliasing),
               FunctionHelper::GetPreference(PrefKeys::GameShadow));
  GameDisplay& display = GameDisplay::Get();
  // Both sides must be stored; a width without a height leaves the display's size alone.
  if (!window.sizeGiven && FunctionHelper::HasPreference(PrefKeys::GameWindowWidth.name) &&
      FunctionHelper::HasPreference(PrefKeys::GameWindowHeight.name)) {
    display.SetSize(FunctionHelper::GetPreference(PrefKeys::GameWindowWidth),
                    FunctionHelper::GetPreference(PrefKeys::GameWindowHeight));
  }
  // Only a stored 1 means full screen; another stored number turns it off.
  if (!window.fullScreenGiven && FunctionHelper::HasPreference(PrefKeys::GameFullScreen.name))
    display.SetFullScreen(FunctionHelper::GetPreference(PrefKeys::GameFullScreen) == 1);
}

void StoredSettings::ApplyQuality(int qualityLevel, int antiAliasingLevel, int shadowLevel) {
  // The level goes first, because it brings its own anti-aliasing and shadows, which would
  // otherwise replace the player's.
  engine::QualitySettings::SetQualityLevel(qualityLevel, true);
  engine::QualitySettings::SetAntiAliasing(SettingValues::ConvertAntiAliasingLevel(antiAliasingLevel));
  engine::QualitySettings::SetShadows(shadowLevel == 1 ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
}

}  // namespace Veltor::NewUI
