#pragma once
// A voice that plays one clip at a time: play, pause, resume, stop, seek, pitch, volume, loop,
// plus one-shot sounds on their own voices. All sources are heard without distance (2D).
//
// Playing from stopped starts at the position last set (0 after Stop or a natural end); Pause
// keeps the position and UnPause resumes from it. IsPlaying is false while paused.
// Positions read on the offline device are exact to the sample; on the live device they are
// smoothed between mixer updates (see PositionSmoother). Playing a clip whose data is not loaded
// loads it first, waiting for the decode.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/PositionSmoother.h"
#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;
class StreamingVoice;

class AudioSource : public Behaviour {
 public:
  static void Reflect(TypeBuilder<AudioSource>& t);
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Assigning a clip stops the source and puts its position back to 0.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // negative values become 0
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Position in seconds; setting it seeks (clamped to 0..clip length).
  float Time();
  double TimePrecise();
  void SetTime(double seconds);
  int TimeSamples();
  void SetTimeSamples(int samples);

  // True while playing or scheduled to play; false while paused or stopped.
  bool IsPlaying();
  bool IsPaused() const { return state_ == State::Paused; }
  // Waiting for a delayed or scheduled start (counts as playing).
  bool IsScheduled() const;
  // How much faster than the system clock the device plays this voice, as far as measured from
  // its positions (0.005: 0.5 % fast); 0 where positions are exact or not yet measured.
  double ClockDrift() const { return smoother_.Drift(); }

  // Stopped: starts at the set position. Paused: resumes. Playing: restarts from 0.
  void Play();
  // Starts after `delaySeconds` of device time.
  void Play(double delaySeconds);
  // Starts when the device clock (Audio::DspTime) reaches `dspTime`.
  void PlayScheduled(double dspTime);
  void Pause();
  // Resumes a paused source where it stood; a stopped one starts at its set position.
  void UnPause();
  // Stops this source and its one-shots; the position goes back to 0.
  void Stop();
  // Plays `clip` once on a voice of its own, mixed with whatever this source plays.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioDevice;
  enum class State { Stopped, Playing, Paused };

  bool PrepareVoice();  // source created, clip loaded and bound
  void StartVoice(double fromSeconds);
  void ApplyGain();
  void Refresh();  // notices a natural end
  void SeedSmoother();
  double ClipLength() const;
  // From the device.
  void StartScheduledNow();
  void DeviceClosed();
  void BufferDeleted(unsigned buffer);
  void StreamClipUnloaded();
  void FeedStream(int64_t deviceFrames, int maxBuffers);
  // The voice's position in clip frames (streamed or not).
  int VoiceFrame() const;
  void DropStream();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  State state_ = State::Stopped;
  double setPosition_ = 0;  // where a stopped (or not yet started) voice starts
  double stepOrigin_ = 0;   // where stepped offline positions count from
  unsigned voice_ = 0;
  unsigned boundBuffer_ = 0;
  std::unique_ptr<StreamingVoice> stream_;  // while the voice plays a streamed clip
  PositionSmoother smoother_;
};

}  // namespace engine
