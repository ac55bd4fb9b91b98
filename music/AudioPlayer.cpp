/*
 * Drives one audio source through coroutines that fade, load, assign and play clips. Public calls
 * cancel the active playback routine and start a new one, which sets currentState_ to
 * Transitioning and to its final state at the end. Clip loads run as separate routines, so
 * cancelling playback does not cancel a load, and callers asking for the same name share one
 * pending operation. Loaded clips go into _clipCache, while _accessHistory keeps the order of use
 * that decides which clip is unloaded next. Instance or Awake must have bound the source before
 * playback calls have any effect on it.
 */
#include "music/AudioPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace Veltor {
namespace {

using engine::AudioClip;
using engine::AudioDataLoadState;
using engine::AudioSource;
using Operation = AudioPlayer::AudioLoadOperation;

const engine::Logger& Log() {
  static const engine::Logger log("AudioPlayer");
  return log;
}

// Whoever waits on an operation must never wait forever: when the routine that owns it ends
// without completing it (stopped, or its object went away), it completes with no clip.
struct CompleteOnExit {
  std::shared_ptr<Operation> operation;
  // An operation that has already completed keeps its result; only a pending one is ended here.
  ~CompleteOnExit() {
    if (operation && !operation->IsDone()) operation->Complete(nullptr);
  }
};

}  // namespace

AudioPlayer::AudioLoadOperation::AudioLoadOperation(std::string clipName) : clipName_(std::move(clipName)) {}

// clipName_ is declared before clip_, so it is initialised first and the name is read before the
// pointer is moved away. A null clip gives an empty name and an operation that is still done.
AudioPlayer::AudioLoadOperation::AudioLoadOperation(std::shared_ptr<AudioClip> clip)
    : clipName_(clip ? clip->Name() : std::string()), clip_(std::move(clip)), isDone_(true) {}

// The clip is stored before the flag is set, so whoever sees the operation as done also finds its
// result.
void AudioPlayer::AudioLoadOperation::Complete(std::shared_ptr<AudioClip> result) {
  clip_ = std::move(result);
  isDone_ = true;
}

AudioPlayer* AudioPlayer::Instance() {
  if (AudioPlayer* current = _instance.Get()) return current;
  if (AudioPlayer* found = engine::FindObjectOfType<AudioPlayer>()) {
    _instance = found;
    return found;
  }
  engine::GameObject* object = engine::GameObject::Create("AudioPlayer");
  // Added before the player, so that Bind finds this source instead of adding another.
  object->AddComponent<AudioSource>();
  auto* player = object->AddComponent<AudioPlayer>();
  // While a world batch is open Awake comes later; the player must be usable now.
  if (_instance.Get() != player) player->Bind();
  return player;
}

void AudioPlayer::Awake() {
  // A second player removes its whole object and skips Bind, which leaves the first one's instance
  // and source untouched.
  if (_instance && _instance.Get() != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  Bind();
}

// Can run twice for one player, from Instance and again from a later Awake, which lets the current
// instance through. The second run reuses the source it finds.
void AudioPlayer::Bind() {
  _instance = this;
  engine::SceneManager::DontDestroyOnLoad(GetGameObject());
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) source = GetGameObject()->AddComponent<AudioSource>();
  _audioSource = source;
  source->SetLoop(true);
  source->SetPlayOnAwake(false);
  // Fades wait on tweens: without the tween system they would never end.
  engine::Tweens::Install();
}

void AudioPlayer::OnDestroy() {
  if (AudioSource* source = Source()) engine::Tweens::Kill(source, false);
  // A duplicate being destroyed must not clear the reference to the real player.
  if (_instance.Get() == this) _instance.Reset();
}

std::shared_ptr<AudioClip> AudioPlayer::CurrentClip() const {
  AudioSource* source = Source();
  return source ? source->Clip() : nullptr;
}

float AudioPlayer::PlaybackTime() const {
  AudioSource* source = Source();
  return source ? source->Time() : 0.0f;
}

float AudioPlayer::PlaybackSpeed() const {
  AudioSource* source = Source();
  return source ? source->Pitch() : 1.0f;
}

float AudioPlayer::Progress() const {
  if (currentState_ == PlaybackState::Stopped) return 0.0f;
  AudioSource* source = Source();
  if (!source) return 0.0f;
  // A paused source is not playing either, so the state check keeps it from being reported as
  // finished. At 30 s of a 120 s clip the result below is 0.25.
  if (!source->IsPlaying() && currentState_ != PlaybackState::Paused) return 1.0f;
  const std::shared_ptr<AudioClip>& clip = source->Clip();
  const float length = clip ? clip->Length() : 0.0f;
  return length > 0 ? source->Time() / length : 0.0f;
}

std::shared_ptr<Operation> AudioPlayer::PreloadMusic(const std::string& clipName) {
  engine::Log::Info("Preloading Music " + clipName);
  return LoadClipInternal(clipName);
}

void AudioPlayer::UnloadMusic(const std::string& clipName) {
  // A copy: the caller may pass a name held by the history this erases from.
  const std::string name = clipName;
  if (name.empty()) return;
  // Only the current piece has to be stopped first; a duration of 0 skips the fade-out.
  if (name == currentClipName_) Stop(0);
  auto it = _clipCache.find(name);
  if (it == _clipCache.end()) return;
  std::shared_ptr<AudioClip> clip = std::move(it->second);
  if (clip && clip->UnloadAudioData())
    Log().Info("Successfully unloaded audio data for: " + name);
  else
    Log().Warning("Could not unload audio data for: " + name + " (might not be loaded).");
  _clipCache.erase(it);
  std::erase(_accessHistory, name);
  // The local reference goes before the resource cache is asked to release the asset, so this
  // method no longer holds the clip itself.
  clip.reset();
  // The resource cache still holds the asset; let it go (the source keeps it while assigned).
  engine::Resources::Unload(std::string(AUDIO_RESOURCE_PATH) + name);
}

void AudioPlayer::TransitionToMusic(const std::string& clipName, float startTime, float fadeOutDuration,
                                    float fadeInDuration, bool doLoop) {
  // Only the settled Playing state counts as already there: the same piece while paused or still
  // fading gets a new transition.
  if (currentState_ == PlaybackState::Playing && currentClipName_ == clipName) return;
  StopActiveRoutine();
  _activePlaybackRoutine =
      StartRoutine(TransitionRoutine(clipName, startTime, fadeOutDuration, fadeInDuration, doLoop));
}

void AudioPlayer::Play(float fadeInDuration, bool doLoop) {
  AudioSource* source = Source();
  if (currentState_ == PlaybackState::Playing || !source || !source->Clip()) return;
  StopActiveRoutine();
  _activePlaybackRoutine = StartRoutine(PlayRoutine(fadeInDuration, doLoop));
}

void AudioPlayer::PlayFromBeginning(float fadeInDuration, bool doLoop) {
  AudioSource* source = Source();
  if (!source || !source->Clip()) return;
  SetPlaybackTime(0);
  // If the state is already Playing, Play returns at once and the call amounts to a rewind without
  // a fade.
  Play(fadeInDuration, doLoop);
}

void AudioPlayer::Pause() {
  // The routine must end first, or it would later overwrite Paused with its own final state.
  // Stopping it leaves currentState_ at Transitioning, which is why the next test accepts that
  // value.
  if (currentState_ == PlaybackState::Transitioning) StopActiveRoutine();
  if (currentState_ != PlaybackState::Playing && currentState_ != PlaybackState::Transitioning) return;
  if (AudioSource* source = Source()) source->Pause();
  currentState_ = PlaybackState::Paused;
}

void AudioPlayer::Stop(float fadeOutDuration) {
  StopActiveRoutine();
  _activePlaybackRoutine = StartRoutine(StopRoutine(fadeOutDuration));
}

std::shared_ptr<Operation> AudioPlayer::CueMusic(const std::string& clipName, float fadeOutDuration) {
  // Separate from the load's own operation: cancelling the cue ends this one without a clip
  // through CompleteOnExit, while the load carries on and can still fill the cache.
  auto operation = std::make_shared<Operation>(clipName);
  StopActiveRoutine();
  _activePlaybackRoutine = StartRoutine(CueRoutine(operation, fadeOutDuration));
  return operation;
}

void AudioPlayer::SetPlaybackTime(float time) {
  AudioSource* source = Source();
  if (!source || !source->Clip()) return;
  // Keeps the position inside the clip: for a 120 s piece, 130 becomes 120 and -5 becomes 0.
  source->SetTime(std::clamp(time, 0.0f, source->Clip()->Length()));
}

void AudioPlayer::SetPlaybackSpeed(float speed) {
  // The lower bound keeps the pitch above zero, so the music can neither freeze nor run backwards:
  // 0 becomes 0.1 and 5 becomes 3.
  if (AudioSource* source = Source()) source->SetPitch(std::clamp(speed, 0.1f, 3.0f));
}

void AudioPlayer::SetPlaybackVolume(float volume) {
  if (AudioSource* source = Source()) source->SetVolume(volume);
}

// Tries the cache first, then a load already under way, and only then starts a new one. A cache
// hit returns an operation that is already done and counts as a use for the eviction order.
std::shared_ptr<Operation> AudioPlayer::LoadClipInternal(const std::string& clipName) {
  if (auto cached = _clipCache.find(clipName); cached != _clipCache.end()) {
    UpdateAccessHistory(clipName);
    return std::make_shared<Operation>(cached->second);
  }
  if (auto loading = _loadingOperations.find(clipName); loading != _loadingOperations.end()) {
    // A finished one here is left from a load whose routine was cut short: start afresh.
    if (!loading->second->IsDone()) return loading->second;
    _loadingOperations.erase(loading);
  }
  auto operation = std::make_shared<Operation>(clipName);
  // Registered before the routine starts, so that finish can find and remove the entry however
  // early it runs.
  _loadingOperations[clipName] = operation;
  StartRoutine(LoadResourceRoutine(operation));
  return operation;
}

engine::Routine AudioPlayer::LoadResourceRoutine(std::shared_ptr<Operation> operation) {
  CompleteOnExit guard{operation};
  const std::string name = operation->ClipName();
  auto finish = [this, &operation, &name](std::shared_ptr<AudioClip> clip) {
    operation->Complete(std::move(clip));
    // The entry is removed only if it still belongs to this load; a newer load of the same name
    // may have replaced it.
    if (auto it = _loadingOperations.find(name); it != _loadingOperations.end() && it->second == operation)
      _loadingOperations.erase(it);
  };

  const std::string path = std::string(AUDIO_RESOURCE_PATH) + name;
  auto request = engine::Resources::LoadAsync<AudioClip>(path);
  co_await request;
  std::shared_ptr<AudioClip> clip = request->Get<AudioClip>();
  if (!clip) {
    Log().Error("Failed to load resource asset at path: " + path);
    finish(nullptr);
    co_return;
  }

  clip->LoadAudioData();
  while (clip->LoadState() == AudioDataLoadState::Loading) co_await engine::NextFrame();

  const AudioDataLoadState state = clip->LoadState();
  if (state == AudioDataLoadState::Loaded) {
    // Only fully loaded clips are cached, so a failed name is tried again on the next request. The
    // name joins the end of the history before the limit is enforced, which makes older clips go
    // first.
    _clipCache[name] = clip;
    UpdateAccessHistory(name);
    EnforceCacheLimit();
    finish(clip);
    Log().Info("Successfully preloaded audio data for: " + name);
  } else {
    Log().Error(fmt::format("Failed to load audio data for clip: {0}. State: {1}", name, engine::ToString(state)));
    finish(nullptr);
  }
}

engine::Routine AudioPlayer::TransitionRoutine(std::string clipName, float startTime, float fadeOutDuration,
                                               float fadeInDuration, bool doLoop) {
  currentState_ = PlaybackState::Transitioning;
  if (ShouldFadeOut(fadeOutDuration)) co_await FadeVolume(0, fadeOutDuration).WaitForCompletion();

  if (AudioSource* source = Source()) source->Stop();
  auto operation = LoadClipInternal(clipName);
  co_await operation;

  // Fetched again after the waits, because the source may have gone away in the meantime.
  AudioSource* source = Source();
  if (!source) {
    currentState_ = PlaybackState::Stopped;
    co_return;
  }
  if (!operation->Clip()) {
    Log().Error("Transition failed: Could not load clip '" + clipName + "'.");
    currentClipName_.clear();
    currentState_ = PlaybackState::Stopped;
    source->SetClip(nullptr);
    _activePlaybackRoutine = {};
    co_return;
  }
  UpdateAccessHistory(clipName);
  // Until this point the old piece stays current, so EnforceCacheLimit spares it while the new one
  // loads.
  currentClipName_ = clipName;
  source->SetClip(operation->Clip());
  source->SetTime(startTime);
  // Silenced before Play, so the new piece does not start at the old volume before its fade-in.
  source->SetVolume(0);
  source->SetLoop(doLoop);
  source->Play();

  co_await FadeVolume(1, fadeInDuration).WaitForCompletion();
  _activePlaybackRoutine = {};
  currentState_ = PlaybackState::Playing;
}

engine::Routine AudioPlayer::PlayRoutine(float fadeInDuration, bool doLoop) {
  currentState_ = PlaybackState::Transitioning;
  if (AudioSource* source = Source()) {
    source->SetLoop(doLoop);
    // A position past 0 is taken as a paused piece to continue; at 0 the clip is started from the
    // top.
    if (source->Time() > 0)
      source->UnPause();
    else
      source->Play();
  }
  UpdateAccessHistory(currentClipName_);

  // Unlike in TransitionRoutine, the volume is not set to 0 first, so the fade continues from the
  // level an interrupted fade or a pause left behind.
  co_await FadeVolume(1, fadeInDuration).WaitForCompletion();
  _activePlaybackRoutine = {};
  currentState_ = PlaybackState::Playing;
}

// The clip and currentClipName_ stay assigned after stopping, so Play can start the same piece
// again without loading it.
engine::Routine AudioPlayer::StopRoutine(float fadeOutDuration) {
  currentState_ = PlaybackState::Transitioning;
  if (ShouldFadeOut(fadeOutDuration)) co_await FadeVolume(0, fadeOutDuration).WaitForCompletion();

  if (AudioSource* source = Source()) {
    source->SetTime(0);
    source->Stop();
  }
  _activePlaybackRoutine = {};
  currentState_ = PlaybackState::Stopped;
}

engine::Routine AudioPlayer::CueRoutine(std::shared_ptr<Operation> operation, float fadeOutDuration) {
  CompleteOnExit guard{operation};
  const std::string name = operation->ClipName();
  currentState_ = PlaybackState::Transitioning;
  if (ShouldFadeOut(fadeOutDuration)) co_await FadeVolume(0, fadeOutDuration).WaitForCompletion();

  if (AudioSource* source = Source()) source->Stop();
  auto loaded = LoadClipInternal(name);
  co_await loaded;

  AudioSource* source = Source();
  if (loaded->Clip() && source) {
    UpdateAccessHistory(name);
    currentClipName_ = name;
    source->SetClip(loaded->Clip());
    source->SetTime(0);
  } else {
    Log().Error("Cueing failed: Could not load clip '" + name + "'.");
    currentClipName_.clear();
    if (source) source->SetClip(nullptr);
  }
  _activePlaybackRoutine = {};
  currentState_ = PlaybackState::Stopped;
  // Completed last, so a waiting routine finds the handle cleared and the state at Stopped, and
  // can call Play straight away. If the source is gone, the result is null even though the clip
  // loaded.
  operation->Complete(source ? loaded->Clip() : nullptr);
}

// Fades are killed even when no routine is active, and the volume stays where it was.
// currentState_ is not touched, so the caller or the next routine has to set it.
void AudioPlayer::StopActiveRoutine() {
  if (_activePlaybackRoutine) {
    _activePlaybackRoutine.Stop();
    _activePlaybackRoutine = {};
  }
  if (AudioSource* source = Source()) engine::Tweens::Kill(source, false);
}

void AudioPlayer::UpdateAccessHistory(const std::string& clipName) {
  if (clipName.empty()) return;
  // Removing the name before appending it keeps each name in the list once: using a in [a, b, c]
  // gives [b, c, a].
  std::erase(_accessHistory, clipName);
  _accessHistory.push_back(clipName);
}

// With the limit of 5, a sixth name f after a to e unloads a, or b if a is the current piece. The
// loop also ends when nothing but the current piece is left to choose.
void AudioPlayer::EnforceCacheLimit() {
  while (_accessHistory.size() > static_cast<size_t>(_cacheSizeLimit)) {
    auto oldest = std::find_if(_accessHistory.begin(), _accessHistory.end(),
                               [this](const std::string& n) { return n != currentClipName_; });
    if (oldest == _accessHistory.end()) break;
    const std::string name = *oldest;
    Log().Info("Cache limit reached. Unloading least recently used clip: " + name);
    UnloadMusic(name);
    // A name without a cached clip (its piece was unloaded while it played on) stays in the
    // history after UnloadMusic; dropping it here makes every pass shorten the history.
    std::erase(_accessHistory, name);
  }
}

// The callbacks hold a Ref, so a source destroyed during the fade reads as 0 and is not written
// to. Naming the source as target is what lets StopActiveRoutine and OnDestroy find and kill the
// fade.
engine::Tween AudioPlayer::FadeVolume(float target, float duration) {
  engine::Ref<AudioSource> source = Source();
  return engine::Tweens::To([source] { return source ? source->Volume() : 0.0f; },
                            [source](const float& v) {
                              if (source) source->SetVolume(v);
                            },
                            target, duration)
      .SetEase(engine::Ease::Linear)
      .SetTarget(source.Get());
}

// Fading a source that is not playing would only delay the steps that follow.
bool AudioPlayer::ShouldFadeOut(float duration) const {
  AudioSource* source = Source();
  return duration > 0 && source && source->IsPlaying();
}

}  // namespace Veltor
