/*
 * Plays a clip through one device voice, either from a buffer holding all of it or from a queue
 * that is decoded as it plays. Immediate starts end in StartVoice, which has PrepareVoice load the
 * clip and set up the voice; later starts wait in the device's schedule. The state kept here is
 * what was asked for, and the device alone knows when a voice has run out, so Refresh reconciles
 * the two before decisions are made. While no voice is running, setPosition_ holds the place to
 * start from.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "AudioDevice.h"
#include "StreamingVoice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// What a streamed voice queues when it starts; the device keeps it fed from there.
constexpr int64_t kStreamStartFrames = 4 * StreamingVoice::kBufferFrames;

// Clock for smoothing positions on live devices; a steady clock does not jump when the system time
// is changed.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ALint VoiceState(ALuint voice) {
  ALint state = AL_INITIAL;
  if (voice != 0) alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state;
}

// Makes sure a clip's samples are on the device, loading them at once when they are not.
unsigned ReadyBuffer(AudioClip& clip) {
  AudioDataLoadState state = clip.LoadState();
  // A clip that failed before gets another try on each play.
  if (state == AudioDataLoadState::Unloaded || state == AudioDataLoadState::Failed) clip.LoadAudioData();
  // Blocks the caller until the decode is done, so a clip that was not preloaded stalls its first
  // play.
  state = clip.WaitForLoad();
  if (state != AudioDataLoadState::Loaded) return 0;
  return clip.DeviceBuffer();
}

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  AudioDevice& device = AudioDevice::Get();
  // The stream has to let go of the voice while voice_ still names it, so the voice is deleted
  // last.
  device.Unregister(this);
  DropStream();
  device.DeleteSource(voice_);
  voice_ = 0;
}

double AudioSource::ClipLength() const {
  if (!clip_ || clip_->Frequency() <= 0) return 0;
  return static_cast<double>(clip_->Samples()) / clip_->Frequency();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  DropStream();
  // The voice lets go of the old buffer before the clip is released: this may be the clip's last
  // owner, its destructor deletes the buffer, and OpenAL refuses to delete one that a source still
  // holds.
  if (voice_ != 0 && boundBuffer_ != 0) alSourcei(voice_, AL_BUFFER, 0);
  boundBuffer_ = 0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::max(pitch, 0.0f);
  if (voice_ != 0) alSourcef(voice_, AL_PITCH, pitch_);
  // The running estimate was built at the old rate, so it starts over.
  smoother_.Reset();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // A streamed voice loops by reading from the start again, not by repeating its queue.
  if (stream_ && stream_->SetLoop(loop_) && voice_ != 0) {
    // Read before the restart so that the same state can be put back after it. A paused voice is
    // played and then paused again, because OpenAL ignores a pause on a source that is not
    // playing.
    const ALint state = VoiceState(voice_);
    stream_->Restart(voice_, VoiceFrame(), loop_, kStreamStartFrames);
    if (state == AL_PLAYING || state == AL_PAUSED) alSourcePlay(voice_);
    if (state == AL_PAUSED) alSourcePause(voice_);
  }
  if (voice_ != 0) alSourcei(voice_, AL_LOOPING, loop_ && !stream_ ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void AudioSource::ApplyGain() {
  // Muting leaves volume_ alone, so unmuting brings the old level back.
  if (voice_ != 0) alSourcef(voice_, AL_GAIN, mute_ ? 0.0f : volume_);
}

// Gets the clip loaded, the voice created and the right kind of data attached, waiting for a
// decode if need be. On false nothing may be started.
bool AudioSource::PrepareVoice() {
  if (!clip_) return false;
  AudioDevice& device = AudioDevice::Get();
  if (!device.IsOpen()) {
    Logger("Audio").Error("No audio device: install the audio module before playing " + clip_->Name());
    return false;
  }
  const bool streamed = clip_->Streams();
  unsigned buffer = 0;
  if (streamed) {
    const AudioDataLoadState state = clip_->LoadState();
    if (state == AudioDataLoadState::Unloaded || state == AudioDataLoadState::Failed) clip_->LoadAudioData();
    if (clip_->WaitForLoad() != AudioDataLoadState::Loaded) return false;
  } else {
    buffer = ReadyBuffer(*clip_);
    if (buffer == 0) return false;
  }
  // The voice is made at the first play. Pitch and volume set before that were only stored, so
  // they are applied now.
  if (voice_ == 0) {
    voice_ = device.CreateSource();
    if (voice_ == 0) return false;
    device.Register(this);
    boundBuffer_ = 0;
    alSourcef(voice_, AL_PITCH, pitch_);
    ApplyGain();
  }
  if (streamed) {
    // OpenAL will not queue buffers on a source that has a whole one bound. This happens when
    // SetLoadType turns a clip to streaming between two plays.
    if (boundBuffer_ != 0) {
      alSourceStop(voice_);
      alSourcei(voice_, AL_BUFFER, 0);
      boundBuffer_ = 0;
    }
    alSourcei(voice_, AL_LOOPING, AL_FALSE);
    // A stream left from an earlier play is kept; StartVoice moves it to the wanted frame.
    if (!stream_) {
      std::unique_ptr<AudioStream> reader = clip_->OpenStream();
      if (!reader) return false;
      stream_ = std::make_unique<StreamingVoice>(std::move(reader));
    }
    return true;
  }
  DropStream();
  alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  // OpenAL rejects a new buffer on a playing or paused source, hence the stop first.
  if (boundBuffer_ != buffer) {
    alSourceStop(voice_);
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
    boundBuffer_ = buffer;
  }
  return true;
}

void AudioSource::StartVoice(double fromSeconds) {
  // Must come before the rest: while the source counts as scheduled, Refresh and the position
  // methods ignore its voice.
  AudioDevice::Get().Unschedule(this);
  if (!PrepareVoice()) {
    state_ = State::Stopped;
    return;
  }
  alSourceStop(voice_);
  // Read after PrepareVoice, since a finished decode replaces the header's frame count with the
  // real one.
  const int samples = clip_->Samples();
  // Stays below the clip's length, as OpenAL rejects an offset at the end. In a 44100 Hz clip of
  // 66150 frames, 1.5 s rounds to 66150 and becomes 66149; an empty clip gives 0.
  const ALint offset =
      std::clamp(static_cast<ALint>(std::llround(fromSeconds * clip_->Frequency())), 0, std::max(samples - 1, 0));
  if (stream_) {
    stream_->Restart(voice_, offset, loop_, kStreamStartFrames);
  } else {
    alSourceRewind(voice_);
    // An offset set before playing is where the voice starts.
    if (offset > 0) alSourcei(voice_, AL_SAMPLE_OFFSET, offset);
  }
  alSourcePlay(voice_);
  // The listener's pause is separate from the source's own: state_ still becomes Playing, and
  // IsPlaying stays true meanwhile.
  if (AudioListener::Paused()) alSourcePause(voice_);
  stepOrigin_ = static_cast<double>(offset) / clip_->Frequency();
  SeedSmoother();
  state_ = State::Playing;
}

void AudioSource::Refresh() {
  // A scheduled source is already Playing while its voice is still silent; without this check it
  // would be taken for one that has ended.
  if (state_ != State::Playing || voice_ == 0 || AudioDevice::Get().IsScheduled(this)) return;
  const ALint state = VoiceState(voice_);
  if ((state == AL_STOPPED || state == AL_INITIAL) && stream_ && !stream_->Exhausted()) {
    // A streamed voice that ran dry (a long stall on a live device) goes on where it stopped.
    stream_->Fill(voice_, kStreamStartFrames);
    alSourcePlay(voice_);
    if (AudioListener::Paused()) alSourcePause(voice_);
    return;
  }
  if (state == AL_STOPPED || state == AL_INITIAL) {
    // Ran to its end.
    alSourceRewind(voice_);
    state_ = State::Stopped;
    setPosition_ = 0;
    smoother_.Reset();
  }
}

void AudioSource::SeedSmoother() {
  smoother_.Reset();
  // A stepped report lags by up to a step, but where the voice starts is known exactly: the
  // estimate starts from there.
  AudioDevice& device = AudioDevice::Get();
  if (device.PositionStep() > 0) smoother_.Update(stepOrigin_, device.ClockSeconds(), pitch_);
}

// Returns the stored position when no voice is running. Otherwise it takes the device's report, in
// steps on an offline device and corrected for latency on a live one, and smooths it between
// reports.
double AudioSource::TimePrecise() {
  Refresh();
  if (!clip_ || clip_->Frequency() <= 0) return 0;
  if (state_ == State::Stopped || voice_ == 0 || AudioDevice::Get().IsScheduled(this)) return setPosition_;
  const ALint voiceState = VoiceState(voice_);
  if (voiceState != AL_PLAYING && voiceState != AL_PAUSED) return setPosition_;
  AudioDevice& device = AudioDevice::Get();
  // A paused voice gets rate 0, so the estimate does not run on.
  const double rate = voiceState == AL_PLAYING ? pitch_ : 0.0;
  if (device.Kind() == AudioBackendKind::Offline) {
    const int offset = VoiceFrame();
    const double exact = static_cast<double>(offset) / clip_->Frequency();
    const double step = device.PositionStep();
    if (step <= 0) return exact;
    if (exact < stepOrigin_) stepOrigin_ = 0;  // a loop wrapped
    // Rounds down to whole steps counted from the origin: with origin 0.5, step 0.02 and exact
    // 0.57, three steps fit and 0.56 is reported. The small term keeps a quotient such as
    // 2.9999999999 from losing a step to rounding.
    const double reported = stepOrigin_ + std::floor((exact - stepOrigin_) / step + 1e-9) * step;
    return smoother_.Update(reported, device.ClockSeconds(), rate);
  }
  double heard = 0;
  if (stream_) {
    double offset = 0, latency = 0;
    device.OffsetAndLatency(voice_, offset, latency);
    // Latency is real time, so it is scaled by pitch to clip time: 0.05 s at pitch 2 is 0.1 s of
    // clip. Just after a start the difference can be negative, hence the floor at 0.
    heard = std::max(stream_->ClipSeconds(offset) - latency * pitch_, 0.0);
  } else {
    heard = device.HeardSeconds(voice_, pitch_);
  }
  return smoother_.Update(heard, SteadySeconds(), rate);
}

float AudioSource::Time() {
  return static_cast<float>(TimePrecise());
}

void AudioSource::SetTime(double seconds) {
  if (!clip_) return;
  Refresh();
  // NaN would pass through clamp unchanged, so values that are not finite become 0 first.
  seconds = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, ClipLength());
  setPosition_ = seconds;
  stepOrigin_ = seconds;
  smoother_.Reset();
  // With no running voice the stored position is enough: the next start, scheduled or not, reads
  // it.
  if (voice_ == 0 || AudioDevice::Get().IsScheduled(this)) return;
  const ALint voiceState = VoiceState(voice_);
  if (voiceState != AL_PLAYING && voiceState != AL_PAUSED) return;
  const ALint offset =
      std::clamp(static_cast<ALint>(std::llround(seconds * clip_->Frequency())), 0, std::max(clip_->Samples() - 1, 0));
  if (stream_) {
    stream_->Restart(voice_, offset, loop_, kStreamStartFrames);
    // A voice paused by its source stays unstarted: UnPause starts it at the set position.
    if (state_ == State::Playing) {
      alSourcePlay(voice_);
      if (voiceState == AL_PAUSED) alSourcePause(voice_);
    }
  } else {
    alSourcei(voice_, AL_SAMPLE_OFFSET, offset);
  }
  stepOrigin_ = static_cast<double>(offset) / clip_->Frequency();
  if (voiceState == AL_PLAYING) SeedSmoother();
}

int AudioSource::TimeSamples() {
  if (!clip_) return 0;
  return static_cast<int>(std::llround(TimePrecise() * clip_->Frequency()));
}

void AudioSource::SetTimeSamples(int samples) {
  if (!clip_ || clip_->Frequency() <= 0) return;
  SetTime(static_cast<double>(samples) / clip_->Frequency());
}

bool AudioSource::IsScheduled() const {
  return AudioDevice::Get().IsScheduled(this);
}

bool AudioSource::IsPlaying() {
  Refresh();
  return state_ == State::Playing;
}

void AudioSource::Play() {
  if (!clip_) return;
  Refresh();
  // A paused source resumes, a playing one begins again from 0, and a stopped one starts at the
  // position set by SetTime.
  switch (state_) {
    case State::Paused:
      UnPause();
      return;
    case State::Playing:
      StartVoice(0);
      return;
    case State::Stopped:
      StartVoice(setPosition_);
      return;
  }
}

void AudioSource::Play(double delaySeconds) {
  if (delaySeconds <= 0) {
    Play();
    return;
  }
  PlayScheduled(AudioDevice::Get().DspTime() + delaySeconds);
}

void AudioSource::PlayScheduled(double dspTime) {
  if (!clip_) return;
  AudioDevice& device = AudioDevice::Get();
  if (!device.IsOpen() || dspTime <= device.DspTime()) {
    Play();
    return;
  }
  Refresh();
  // Has to be read before the voice is stopped below, since a stopped voice no longer has a
  // position.
  if (state_ == State::Paused) setPosition_ = TimePrecise();
  if (state_ == State::Playing) setPosition_ = 0;
  if (voice_ != 0) alSourceStop(voice_);
  // Counts as playing from now on, before anything is heard.
  state_ = State::Playing;
  // The schedule counts device frames: 2.5 s at 48000 Hz is frame 120000.
  device.Schedule(this, static_cast<int64_t>(std::llround(dspTime * device.Frequency())));
}

void AudioSource::StartScheduledNow() {
  StartVoice(setPosition_);
}

void AudioSource::Pause() {
  Refresh();
  if (state_ != State::Playing) return;
  AudioDevice& device = AudioDevice::Get();
  if (device.IsScheduled(this)) {
    // The scheduled time is forgotten: UnPause then starts the voice at once from setPosition_.
    device.Unschedule(this);
  } else if (voice_ != 0) {
    setPosition_ = TimePrecise();
    alSourcePause(voice_);
  }
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  Refresh();
  if (state_ == State::Playing) return;
  if (state_ == State::Paused && voice_ != 0 && VoiceState(voice_) == AL_PAUSED) {
    if (!AudioListener::Paused()) alSourcePlay(voice_);
    // A stepped report starts afresh where the voice resumes, as a mixer's next block would.
    const int offset = VoiceFrame();
    if (clip_ && clip_->Frequency() > 0) stepOrigin_ = static_cast<double>(offset) / clip_->Frequency();
    SeedSmoother();
    state_ = State::Playing;
    return;
  }
  // Reached when the voice is not paused on the device, as after a pause while scheduled. A
  // stopped source comes here too, so UnPause starts it.
  StartVoice(setPosition_);
}

void AudioSource::Stop() {
  AudioDevice& device = AudioDevice::Get();
  device.Unschedule(this);
  // One-shots started through this source end with it, although they play on voices of their own.
  device.StopOneShots(this);
  if (voice_ != 0) {
    alSourceStop(voice_);
    alSourceRewind(voice_);
  }
  state_ = State::Stopped;
  setPosition_ = 0;
  smoother_.Reset();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Logger("Audio").Warning("PlayOneShot was called without a clip");
    return;
  }
  AudioDevice& device = AudioDevice::Get();
  if (!device.IsOpen()) {
    Logger("Audio").Error("No audio device: install the audio module before playing " + clip->Name());
    return;
  }
  const unsigned buffer = ReadyBuffer(*clip);
  if (buffer == 0) return;
  // Volume 0.5 with scale 0.8 gives a gain of 0.4. A negative scale counts as 0, and there is no
  // upper limit here.
  device.PlayOneShot(this, clip, buffer, mute_ ? 0.0f : volume_ * std::max(volumeScale, 0.0f), pitch_);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
  AudioDevice& device = AudioDevice::Get();
  device.Unregister(this);
  DropStream();
  device.DeleteSource(voice_);
  // Cleared so that the destructor, which repeats these steps, does not name a deleted voice.
  voice_ = 0;
  boundBuffer_ = 0;
}

// Leaves the source as if it had never played, apart from its clip and settings; the next
// PrepareVoice makes and registers a new voice.
void AudioSource::DeviceClosed() {
  DropStream();
  if (voice_ != 0) {
    alSourceStop(voice_);
    alSourcei(voice_, AL_BUFFER, 0);
    alDeleteSources(1, &voice_);
  }
  voice_ = 0;
  boundBuffer_ = 0;
  state_ = State::Stopped;
  setPosition_ = 0;
}

void AudioSource::BufferDeleted(unsigned buffer) {
  // A streamed voice has boundBuffer_ 0 and so never matches; StreamClipUnloaded deals with those.
  if (voice_ == 0 || boundBuffer_ != buffer) return;
  AudioDevice::Get().Unschedule(this);
  alSourceStop(voice_);
  alSourcei(voice_, AL_BUFFER, 0);
  boundBuffer_ = 0;
  state_ = State::Stopped;
  setPosition_ = 0;
}

void AudioSource::StreamClipUnloaded() {
  if (!stream_) return;
  AudioDevice::Get().Unschedule(this);
  // The reader belongs to the unloaded data; the next play loads the clip again and opens a new
  // one.
  DropStream();
  state_ = State::Stopped;
  setPosition_ = 0;
  smoother_.Reset();
}

void AudioSource::FeedStream(int64_t deviceFrames, int maxBuffers) {
  if (!stream_ || voice_ == 0 || state_ != State::Playing || AudioDevice::Get().IsScheduled(this)) return;
  // Clip frames the voice plays in that many device frames, and a buffer to spare.
  const double rate = static_cast<double>(clip_->Frequency()) / AudioDevice::Get().Frequency() * pitch_;
  // At pitch 1.5, a 48000 Hz clip on a 48000 Hz device uses 720 of its frames for 480 device
  // frames. Rounding up avoids queueing too little.
  const auto ahead = static_cast<int64_t>(std::ceil(static_cast<double>(deviceFrames) * rate));
  stream_->Fill(voice_, ahead + StreamingVoice::kBufferFrames, maxBuffers);
}

int AudioSource::VoiceFrame() const {
  // For a queue, OpenAL's offset counts from the first queued buffer and not from the start of the
  // clip, so the stream works out the clip frame.
  if (stream_) return static_cast<int>(stream_->Position(voice_));
  ALint offset = 0;
  if (voice_ != 0) alGetSourcei(voice_, AL_SAMPLE_OFFSET, &offset);
  return offset;
}

void AudioSource::DropStream() {
  if (!stream_) return;
  // Detaching works on the voice, so it is done only while the device is open, and callers must
  // not clear voice_ before this.
  if (AudioDevice::Get().IsOpen()) stream_->Detach(voice_);
  stream_.reset();
}

}  // namespace engine
