/*
 * Runs one OpenAL context and moves it forward once per frame: BeginFrame reaps ended one-shots,
 * then starts due plays and tops up streams (live) or mixes the frame's samples itself (offline).
 * Offline, the count of rendered frames is the clock, so a scheduled start is hit by ending a mix
 * chunk on its frame. Sources are held as raw pointers and have to unregister before they are
 * destroyed. Several loops that call into sources walk a copy of the list, and one-shots are moved
 * out of theirs before their clips are released.
 */
#include "AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Bounds the mix buffer: with nothing scheduled, one second at 44100 Hz is mixed in 11 chunks.
constexpr int64_t kMixChunk = 4096;
// A live device mixes on its own clock: streamed voices keep this much queued ahead (seconds), and
// each frame decodes a few buffers at most, so no frame pays for many.
constexpr double kLiveStreamAhead = 1.5;
constexpr int kLiveBuffersPerFrame = 4;

// Steady rather than wall-clock time, so the live DspTime can't jump when the system time is
// changed.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

AudioDevice& AudioDevice::Get() {
  static AudioDevice device;
  return device;
}

// The offline clock is set even for a live request, so the fallback finds it ready. If the offline
// open fails too, the device stays closed: IsOpen is false and the calls that check it do nothing.
void AudioDevice::Open(const AudioSettings& settings) {
  Close();
  offlineSamples_ = settings.offlineSamples;
  SetOfflineClock(settings.offlineDrift, settings.offlinePositionStep);
  bool live = false;
  if (settings.backend == AudioBackendKind::Live) live = true;
  if (settings.backend == AudioBackendKind::Auto) live = !Application::IsHeadless();
  if (live) {
    if (OpenLive(settings.liveDevice)) return;
    const std::string name = settings.liveDevice.empty() ? "default" : settings.liveDevice;
    Logger("Audio").Warning("No sound device could be opened (" + name + "); using the offline device");
  }
  if (!OpenOffline(settings.offlineFrequency)) Logger("Audio").Error("The offline audio device could not be opened");
}

bool AudioDevice::OpenLive(const std::string& name) {
  device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (device_ == nullptr) return false;
  context_ = alcCreateContext(device_, nullptr);
  // IsOpen tests only the context, so a device without one is closed here; Close would return
  // early and leak it.
  if (context_ == nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  kind_ = AudioBackendKind::Live;
  ALCint frequency = 44100;
  alcGetIntegerv(device_, ALC_FREQUENCY, 1, &frequency);
  frequency_ = frequency;
  MakeCurrent();
  Logger("Audio").Info(std::string("Playing through ") + alcGetString(device_, ALC_DEVICE_SPECIFIER));
  return true;
}

bool AudioDevice::OpenOffline(int frequency) {
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (openLoopback == nullptr || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  device_ = openLoopback(nullptr);
  if (device_ == nullptr) return false;
  renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  frequency_ = std::clamp(frequency, 8000, 192000);
  // RenderFrames relies on this format: two floats per frame.
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, frequency_, 0};
  context_ = renderSamples_ != nullptr ? alcCreateContext(device_, attributes) : nullptr;
  if (context_ == nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
    return false;
  }
  kind_ = AudioBackendKind::Offline;
  MakeCurrent();
  return true;
}

// Shared end of both open paths. The clocks and the carry restart at 0, so DspTime counts from
// this open.
void AudioDevice::MakeCurrent() {
  alcMakeContextCurrent(context_);
  if (alIsExtensionPresent("AL_SOFT_source_latency"))
    getSourcedv_ = reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
  // Sources are heard without distance: no attenuation model at all.
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, AudioListener::Volume());
  carry_ = 0;
  clockSeconds_ = 0;
  renderedFrames_ = 0;
  lastPeak_ = 0;
  lastUnscaled_ = Time::UnscaledTime();
  openedAt_ = SteadySeconds();
}

// The order matters: voices go before the buffers they use, and the context last. context_ is
// cleared only at the end, so calls that check IsOpen still reach OpenAL during the teardown.
void AudioDevice::Close() {
  if (context_ == nullptr) return;
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) s->DeviceClosed();
  sources_.clear();
  scheduled_.clear();
  {
    // Dropping the clips may delete their buffers, which walks the one-shot list: empty it first.
    std::vector<OneShot> shots = std::move(oneShots_);
    oneShots_.clear();
    for (const OneShot& o : shots) alDeleteSources(1, &o.source);
  }
  // OpenAL refuses to delete a buffer that is still attached to a source, so this follows the
  // removal of the voices.
  AudioClip::ReleaseAllDeviceBuffers();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
  renderSamples_ = nullptr;
  getSourcedv_ = nullptr;
}

// Offline, 22050 frames rendered at 44100 Hz read as 0.5 s, and the value stands still between
// mixes. Live, it is the time since opening.
double AudioDevice::DspTime() const {
  if (!IsOpen()) return 0;
  if (kind_ == AudioBackendKind::Offline) return static_cast<double>(renderedFrames_) / frequency_;
  return SteadySeconds() - openedAt_;
}

// Leaves carry_ alone, so asking before BeginFrame gives the count that BeginFrame will then mix
// for the same duration.
int64_t AudioDevice::FramesFor(double realSeconds) const {
  // The small slack keeps a frame that is a whole number of samples long from losing one to rounding.
  return static_cast<int64_t>(std::floor(carry_ + std::max(realSeconds, 0.0) * (1 + drift_) * frequency_ + 1e-6));
}

void AudioDevice::SetOfflineClock(double drift, double positionStep) {
  // Clamp lets NaN through, and one NaN in carry_ would spoil every later frame count. The lower
  // bound keeps 1 + drift_ positive.
  drift_ = std::isfinite(drift) ? std::clamp(drift, -0.5, 0.5) : 0.0;
  positionStep_ = std::isfinite(positionStep) ? std::clamp(positionStep, 0.0, 1.0) : 0.0;
}

void AudioDevice::BeginFrame(double realSeconds) {
  if (!IsOpen()) return;
  ReapOneShots();
  if (kind_ == AudioBackendKind::Live) {
    StartDue();
    FeedStreams(static_cast<int64_t>(kLiveStreamAhead * frequency_), kLiveBuffersPerFrame);
    return;
  }
  const int64_t frames = FramesFor(realSeconds);
  // Keeps the fraction for later frames: at 44100 Hz without drift, 0.0101 s is 445.41 frames, so
  // three such frames mix 445, 445 and 446. The outer max catches a count that the slack in
  // FramesFor rounded up past the true sum.
  carry_ = std::max(carry_ + std::max(realSeconds, 0.0) * (1 + drift_) * frequency_ - static_cast<double>(frames), 0.0);
  clockSeconds_ += std::max(realSeconds, 0.0);
  lastPeak_ = 0;
  RenderFrames(frames);
}

// Mixes in chunks that end where a scheduled play begins: with 735 frames to mix and a start 200
// ahead, it mixes 200, starts the voice, then mixes 535. StartDue comes before the exit test, so a
// start falling exactly on the frame's end isn't left for the next frame.
void AudioDevice::RenderFrames(int64_t frames) {
  mixBuffer_.resize(static_cast<size_t>(kMixChunk) * 2);
  while (true) {
    StartDue();
    if (frames <= 0) break;
    int64_t chunk = std::min(frames, kMixChunk);
    // The floor of 1 guarantees progress whatever the schedule holds.
    for (const Scheduled& s : scheduled_) chunk = std::min(chunk, std::max<int64_t>(s.frame - renderedFrames_, 1));
    // Streamed voices are fed before every mix, as much as it will play: none runs dry.
    FeedStreams(chunk, 0);
    renderSamples_(device_, mixBuffer_.data(), static_cast<ALCsizei>(chunk));
    for (int64_t i = 0; i < chunk * 2; ++i)
      lastPeak_ = std::max(lastPeak_, std::fabs(mixBuffer_[static_cast<size_t>(i)]));
    renderedFrames_ += chunk;
    frames -= chunk;
  }
}

// Due entries leave the schedule before any source is started, so a source that schedules itself
// again from StartScheduledNow doesn't disturb the erase. Live, this runs once per frame, so a
// start can be up to a frame late.
void AudioDevice::StartDue() {
  const int64_t now =
      kind_ == AudioBackendKind::Offline ? renderedFrames_ : static_cast<int64_t>(std::floor(DspTime() * frequency_));
  std::vector<AudioSource*> due;
  std::erase_if(scheduled_, [&](const Scheduled& s) {
    if (s.frame > now) return false;
    due.push_back(s.source);
    return true;
  });
  for (AudioSource* s : due) s->StartScheduledNow();
}

ALuint AudioDevice::CreateSource() {
  if (!IsOpen()) return 0;
  // Clears any earlier error, so the check below sees only this call's.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Logger("Audio").Error("Could not create an audio voice");
    return 0;
  }
  // Relative to the listener at offset zero, the voice stays centred wherever the listener is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  return source;
}

void AudioDevice::DeleteSource(ALuint source) {
  if (!IsOpen() || source == 0) return;
  alSourceStop(source);
  // Detaches the buffer so that it can be deleted; OpenAL allows this only on a voice that isn't
  // playing, hence the stop.
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
}

// Returns 0 for a closed device, an unusable format or a failed upload. Sizes count frames, not
// samples: 100 stereo frames take 400 bytes.
ALuint AudioDevice::CreateBuffer(const int16_t* pcm, int64_t frames, int channels, int frequency) {
  if (!IsOpen() || frames <= 0 || channels < 1 || channels > 2 || frequency <= 0) return 0;
  // The library leaves a buffer made without data uninitialised: silence is uploaded as zeros.
  std::vector<int16_t> silence;
  if (pcm == nullptr) {
    silence.assign(static_cast<size_t>(frames * channels), 0);
    pcm = silence.data();
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm,
               static_cast<ALsizei>(frames * channels * static_cast<int64_t>(sizeof(int16_t))), frequency);
  if (alGetError() != AL_NO_ERROR) {
    Logger("Audio").Error("Could not upload audio data to the device");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

// Sources and one-shots let go of the buffer first, since OpenAL won't delete one in use.
void AudioDevice::DeleteBuffer(ALuint buffer) {
  if (!IsOpen() || buffer == 0) return;
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) s->BufferDeleted(buffer);
  TakeOneShots([&](const OneShot& o) { return o.buffer == buffer; });
  alDeleteBuffers(1, &buffer);
}

double AudioDevice::HeardSeconds(ALuint source, float pitch) const {
  if (getSourcedv_ != nullptr) {
    ALdouble values[2] = {0, 0};
    getSourcedv_(source, AL_SEC_OFFSET_LATENCY_SOFT, values);
    // Latency is in real seconds and the offset in clip seconds, hence the pitch: offset 2.00,
    // latency 0.05 and pitch 2 give 1.90. Just after a start the difference can be negative, so it
    // stops at 0.
    return std::max(values[0] - values[1] * pitch, 0.0);
  }
  ALfloat seconds = 0;
  alGetSourcef(source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

// Leaves the subtraction to the caller; without the latency extension, latency reads 0.
void AudioDevice::OffsetAndLatency(ALuint source, double& offset, double& latency) const {
  offset = 0;
  latency = 0;
  if (getSourcedv_ != nullptr) {
    ALdouble values[2] = {0, 0};
    getSourcedv_(source, AL_SEC_OFFSET_LATENCY_SOFT, values);
    offset = values[0];
    latency = values[1];
    return;
  }
  ALfloat seconds = 0;
  alGetSourcef(source, AL_SEC_OFFSET, &seconds);
  offset = seconds;
}

// Walks the live list, so FeedStream must not register or unregister a source.
void AudioDevice::FeedStreams(int64_t frames, int maxBuffers) {
  for (AudioSource* s : sources_) s->FeedStream(frames, maxBuffers);
}

void AudioDevice::StopStreamsOf(const AudioClip* clip) {
  for (AudioSource* s : std::vector<AudioSource*>(sources_))
    if (s->clip_.get() == clip) s->StreamClipUnloaded();
}

// Registering twice is harmless; a duplicate entry would be fed twice per mix.
void AudioDevice::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

// Clears the source from all three lists, leaving no pointer to it behind.
void AudioDevice::Unregister(AudioSource* source) {
  std::erase(sources_, source);
  Unschedule(source);
  StopOneShots(source);
}

// A source has at most one entry: a new frame replaces the old one. A frame already past starts at
// the next StartDue.
void AudioDevice::Schedule(AudioSource* source, int64_t frame) {
  Unschedule(source);
  scheduled_.push_back({source, frame});
}

void AudioDevice::Unschedule(AudioSource* source) {
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.source == source; });
}

bool AudioDevice::IsScheduled(const AudioSource* source) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return s.source == source; });
}

void AudioDevice::PlayOneShot(AudioSource* owner, std::shared_ptr<AudioClip> clip, ALuint buffer, float gain,
                              float pitch) {
  const ALuint source = CreateSource();
  if (source == 0) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, gain);
  alSourcef(source, AL_PITCH, pitch);
  alSourcePlay(source);
  // Played first, then paused: SetPaused resumes only voices in the paused state, so one never
  // started would stay silent.
  if (AudioListener::Paused()) alSourcePause(source);
  oneShots_.push_back({owner, source, buffer, std::move(clip)});
}

void AudioDevice::StopOneShots(AudioSource* owner) {
  TakeOneShots([&](const OneShot& o) { return o.owner == owner; });
}

// A paused one-shot still counts as active.
int AudioDevice::ActiveOneShots(const AudioSource* owner) const {
  int count = 0;
  for (const OneShot& o : oneShots_) {
    ALint state = AL_STOPPED;
    alGetSourcei(o.source, AL_SOURCE_STATE, &state);
    if (o.owner == owner && state != AL_STOPPED) ++count;
  }
  return count;
}

// Only stopped voices are taken, so one-shots held by a listener pause survive.
void AudioDevice::ReapOneShots() {
  TakeOneShots([](const OneShot& o) {
    ALint state = AL_STOPPED;
    alGetSourcei(o.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
  });
}

void AudioDevice::TakeOneShots(const std::function<bool(const OneShot&)>& which) {
  // The clips are released only once the list is consistent again: releasing one may delete
  // its buffer, which walks this list.
  std::vector<OneShot> taken;
  std::vector<OneShot> kept;
  for (OneShot& o : oneShots_) (which(o) ? taken : kept).push_back(std::move(o));
  oneShots_ = std::move(kept);
  for (const OneShot& o : taken) {
    // With the device closed the entries are just dropped.
    if (!IsOpen()) continue;
    alSourceStop(o.source);
    alDeleteSources(1, &o.source);
  }
}

void AudioDevice::SetPaused(bool paused) {
  if (!IsOpen()) return;
  auto apply = [paused](ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source);
    if (!paused && state == AL_PAUSED) alSourcePlay(source);
  };
  for (const OneShot& o : oneShots_) apply(o.source);
  // Voices their own source paused are skipped, so releasing the listener doesn't restart them.
  for (AudioSource* s : sources_)
    if (s->voice_ != 0 && s->state_ == AudioSource::State::Playing) apply(s->voice_);
}

// While closed the gain is dropped here; MakeCurrent applies the listener volume on the next open.
void AudioDevice::SetListenerGain(float gain) {
  if (IsOpen()) alListenerf(AL_GAIN, gain);
}

}  // namespace engine
