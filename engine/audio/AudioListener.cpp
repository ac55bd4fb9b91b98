/*
 * Keeps the master volume and the pause flag in one process-wide state and hands changes to the
 * audio device; setting the pause flag to the value it already has never reaches the device.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "AudioDevice.h"

namespace engine {
namespace {

struct ListenerState {
  float volume = 1.0f;
  bool paused = false;
};

ListenerState& L() {
  static ListenerState s;
  return s;
}

}  // namespace

float AudioListener::Volume() {
  return L().volume;
}

void AudioListener::SetVolume(float volume) {
  L().volume = std::clamp(volume, 0.0f, 1.0f);
  AudioDevice::Get().SetListenerGain(L().volume);
}

bool AudioListener::Paused() {
  return L().paused;
}

void AudioListener::SetPaused(bool paused) {
  if (L().paused == paused) return;
  L().paused = paused;
  AudioDevice::Get().SetPaused(paused);
}

}  // namespace engine
