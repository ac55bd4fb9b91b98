#pragma once
// The ear of the scene, and the output's global controls: the master volume scales everything
// heard; pausing the listener pauses every voice until it is released.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float Volume();
  static void SetVolume(float volume);  // clamped to 0..1
  static bool Paused();
  static void SetPaused(bool paused);
};

}  // namespace engine
