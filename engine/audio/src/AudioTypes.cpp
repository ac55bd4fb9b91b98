// Document names of the audio components.
#include "AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// Documents refer to these strings, so changing one breaks the documents that use it, while the
// C++ member behind it can be renamed freely.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  // The cast on Play picks the form without arguments, whatever other overloads the class has.
  t.Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Method("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play))
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

void RegisterAudioTypes() {
  // These type names are part of the document format too.
  TypeRegistry::Register<AudioSource>("AudioSource");
  TypeRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
