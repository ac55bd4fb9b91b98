/*
 * Restores the slider from the store, or to full volume when the key is missing, and then sends
 * its value to the audio output, the label and the store.
 */
#include "ui/options/GameVolume.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "storage/FunctionHelper.h"
#include "storage/settings/SettingValues.h"
#include "ui/options/OptionLabel.h"

namespace Veltor::NewUI {

void GameVolume::Start() {
  if (!volumeSlider) return;
  // The range is set ahead of the value so that the restored volume is measured against 0 to 1.
  volumeSlider->minValue = 0;
  volumeSlider->maxValue = 1;
  if (FunctionHelper::HasPreference(volumeKey)) {
    volumeSlider->SetValueWithoutNotify(FunctionHelper::GetPreference(PrefKeys::GameVolume));
  } else {
    FunctionHelper::SetPreference(PrefKeys::GameVolume, 1.0f);
    volumeSlider->SetValueWithoutNotify(1.0f);
    engine::Log::Info("Volume key doesn't exist. Initialized as 100%.");
  }
  // The silent set above told no listener, so the volume and label are brought up to date here.
  OnVolumeChanged();
}

void GameVolume::OnVolumeChanged() {
  if (!volumeSlider) return;
  const float volume = volumeSlider->Value();
  engine::AudioListener::SetVolume(volume);
  OptionLabel::Show(volumeText, SettingValues::FormatVolume(volume));
  FunctionHelper::SetPreference(PrefKeys::GameVolume, volume);
}

}  // namespace Veltor::NewUI
