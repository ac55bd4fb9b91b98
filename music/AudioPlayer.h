#pragma once
// The game's one music player: loads pieces from "Music/<name>", keeps the audio data of the five
// most recently used in memory, and plays, pauses, stops, cues and cross-fades them on one source.
// Every operation that drives the source runs as the single active playback routine; starting one
// cancels the previous one together with its volume fades.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tween.h"

namespace Veltor {

class AudioPlayer : public engine::Behaviour {
 public:
  enum class PlaybackState : std::int32_t { Stopped = 0, Playing = 1, Paused = 2, Transitioning = 3 };

  // A music load a routine can wait on (`co_await operation;`): done once loading has finished,
  // with the clip, or with none when it failed.
  class AudioLoadOperation : public engine::PendingOperation {
   public:
    // Pending, for the music of that name.
    explicit AudioLoadOperation(std::string clipName);
    // Already done, from a loaded clip; the name is the clip's own.
    explicit AudioLoadOperation(std::shared_ptr<engine::AudioClip> clip);

    const std::string& ClipName() const { return clipName_; }
    const std::shared_ptr<engine::AudioClip>& Clip() const { return clip_; }
    bool IsDone() const override { return isDone_; }
    void Complete(std::shared_ptr<engine::AudioClip> result);

   private:
    const std::string clipName_;
    std::shared_ptr<engine::AudioClip> clip_;
    bool isDone_ = false;
  };

  static constexpr std::string_view AUDIO_RESOURCE_PATH = "Music/";

  // The current player; finds one in the loaded scenes, or makes the object "AudioPlayer".
  static AudioPlayer* Instance();

  PlaybackState CurrentState() const { return currentState_; }
  // Empty when nothing is assigned, or after a failed transition or cue.
  const std::string& CurrentClipName() const { return currentClipName_; }
  std::shared_ptr<engine::AudioClip> CurrentClip() const;
  float PlaybackTime() const;
  // 0 when stopped, 1 once the source stopped by itself (a finished piece), else position / length.
  float Progress() const;
  float PlaybackSpeed() const;
  // The voice the music plays on (a level's clock follows it).
  engine::AudioSource* Source() const { return _audioSource.Get(); }

  std::shared_ptr<AudioLoadOperation> PreloadMusic(const std::string& clipName);
  void UnloadMusic(const std::string& clipName);
  void TransitionToMusic(const std::string& clipName, float startTime = 0, float fadeOutDuration = 0.7f,
                         float fadeInDuration = 0.7f, bool doLoop = true);
  void Play(float fadeInDuration = 0.7f, bool doLoop = true);
  void PlayFromBeginning(float fadeInDuration = 0.7f, bool doLoop = true);
  void Pause();
  void Stop(float fadeOutDuration = 0.7f);
  // Loads the piece and places it at 0 without playing; done once it is assigned (or failed).
  std::shared_ptr<AudioLoadOperation> CueMusic(const std::string& clipName, float fadeOutDuration = 0.3f);
  void SetPlaybackTime(float time);
  void SetPlaybackSpeed(float speed);
  void SetPlaybackVolume(float volume);

  // Stops a routine by handle (the base's; this class has a routine of the same name).
  using engine::Behaviour::StopRoutine;

  void Awake() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<AudioPlayer>& t) {
    t.Method("Pause", &AudioPlayer::Pause)
        .Method("Stop", &AudioPlayer::Stop)
        .Method("UnloadMusic", &AudioPlayer::UnloadMusic)
        .Method("SetPlaybackTime", &AudioPlayer::SetPlaybackTime)
        .Method("SetPlaybackSpeed", &AudioPlayer::SetPlaybackSpeed)
        .Method("SetPlaybackVolume", &AudioPlayer::SetPlaybackVolume);
  }

 private:
  // Becomes the instance, survives scene loads and takes (or adds) the audio source.
  void Bind();

  std::shared_ptr<AudioLoadOperation> LoadClipInternal(const std::string& clipName);
  engine::Routine LoadResourceRoutine(std::shared_ptr<AudioLoadOperation> operation);
  engine::Routine TransitionRoutine(std::string clipName, float startTime, float fadeOutDuration, float fadeInDuration,
                                    bool doLoop);
  engine::Routine PlayRoutine(float fadeInDuration, bool doLoop);
  engine::Routine StopRoutine(float fadeOutDuration);
  engine::Routine CueRoutine(std::shared_ptr<AudioLoadOperation> operation, float fadeOutDuration);
  void StopActiveRoutine();
  void UpdateAccessHistory(const std::string& clipName);
  void EnforceCacheLimit();

  // A linear tween of the source's volume, killed with the source's other tweens.
  engine::Tween FadeVolume(float target, float duration);
  bool ShouldFadeOut(float duration) const;

  static inline engine::Ref<AudioPlayer> _instance;
  engine::Ref<engine::AudioSource> _audioSource;
  PlaybackState currentState_ = PlaybackState::Stopped;
  std::string currentClipName_;
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> _clipCache;
  std::unordered_map<std::string, std::shared_ptr<AudioLoadOperation>> _loadingOperations;
  static constexpr std::int32_t _cacheSizeLimit = 5;
  std::vector<std::string> _accessHistory;  // least recently used first
  engine::RoutineHandle _activePlaybackRoutine;
};

}  // namespace Veltor
