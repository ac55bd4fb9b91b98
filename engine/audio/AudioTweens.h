#pragma once
// Tweens of audio sources. Each has the source as its target, so Tweens::Kill(source) stops it,
// and it ends quietly when the source goes. A missing source gives an empty handle (and a log line).
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioTweens {
 public:
  // Through SetVolume, so values stay in 0..1.
  static Tween Volume(AudioSource* source, float end, float duration);
  static Tween Pitch(AudioSource* source, float end, float duration);
};

}  // namespace engine
