#pragma once
// The OpenAL device behind the public audio classes: one context, live or loopback.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class AudioSource;
class AudioClip;

class AudioDevice {
 public:
  static AudioDevice& Get();

  // Opens the backend the settings ask for; falls back to the offline device (one warning).
  void Open(const AudioSettings& settings);
  void Close();
  bool IsOpen() const { return context_ != nullptr; }
  AudioBackendKind Kind() const { return kind_; }
  int Frequency() const { return frequency_; }
  double DspTime() const;
  int64_t RenderedFrames() const { return renderedFrames_; }
  // Whether clips need their samples on this device (see AudioSettings::offlineSamples).
  bool WantsSamples() const { return kind_ == AudioBackendKind::Live || offlineSamples_; }
  float LastPeak() const { return lastPeak_; }

  // Once per frame, at its start: the offline device mixes `realSeconds`; the live one starts
  // scheduled plays that are due.
  void BeginFrame(double realSeconds);
  // Frames the offline device will mix for a frame of this length (without mixing them).
  int64_t FramesFor(double realSeconds) const;
  void SetOfflineClock(double drift, double positionStep);
  // Seconds between reported play positions on the offline device (0: exact to the sample).
  double PositionStep() const { return kind_ == AudioBackendKind::Offline ? positionStep_ : 0.0; }
  // The system clock the offline device runs against: the real frame durations it was given.
  double ClockSeconds() const { return clockSeconds_; }

  // Sources and buffers. Buffer uploads and deletions detach the buffer from any voice first.
  ALuint CreateSource();
  void DeleteSource(ALuint source);
  // A null `pcm` makes a silent buffer of that length.
  ALuint CreateBuffer(const int16_t* pcm, int64_t frames, int channels, int frequency);
  void DeleteBuffer(ALuint buffer);

  // Reads a source's position in seconds with the output latency taken off (live device).
  double HeardSeconds(ALuint source, float pitch) const;
  // A source's offset into its buffers and the output latency, seconds (live device).
  void OffsetAndLatency(ALuint source, double& offset, double& latency) const;

  // Streamed voices: queue enough for the next `frames` device frames (decoding at most
  // `maxBuffers` buffers each; 0: all it takes); stop every source streaming `clip`.
  void FeedStreams(int64_t frames, int maxBuffers);
  void StopStreamsOf(const AudioClip* clip);

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  // Starts `source` when the device clock reaches `frame` (device frames).
  void Schedule(AudioSource* source, int64_t frame);
  void Unschedule(AudioSource* source);
  bool IsScheduled(const AudioSource* source) const;

  // Fire-and-forget voices of PlayOneShot, owned by the device and reaped once they end.
  void PlayOneShot(AudioSource* owner, std::shared_ptr<AudioClip> clip, ALuint buffer, float gain, float pitch);
  void StopOneShots(AudioSource* owner);
  int ActiveOneShots(const AudioSource* owner) const;

  // Listener pause: every voice pauses, and resumes when released.
  void SetPaused(bool paused);
  void SetListenerGain(float gain);

 private:
  struct Scheduled {
    AudioSource* source;
    int64_t frame;
  };
  struct OneShot {
    AudioSource* owner;
    ALuint source;
    ALuint buffer;
    std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
  };

  bool OpenLive(const std::string& name);
  bool OpenOffline(int frequency);
  void MakeCurrent();
  void RenderFrames(int64_t frames);
  void StartDue();
  void ReapOneShots();
  void TakeOneShots(const std::function<bool(const OneShot&)>& which);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  AudioBackendKind kind_ = AudioBackendKind::Offline;
  int frequency_ = 44100;
  bool offlineSamples_ = true;
  double carry_ = 0;  // fraction of a frame not yet mixed
  double drift_ = 0;
  double positionStep_ = 0;
  double clockSeconds_ = 0;
  double lastUnscaled_ = 0;
  int64_t renderedFrames_ = 0;
  double openedAt_ = 0;
  float lastPeak_ = 0;
  std::vector<float> mixBuffer_;
  std::vector<AudioSource*> sources_;
  std::vector<Scheduled> scheduled_;
  std::vector<OneShot> oneShots_;

  LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
  LPALGETSOURCEDVSOFT getSourcedv_ = nullptr;
};

}  // namespace engine
