#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "AudioDevice.h"
#include "AudioStream.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Every clip alive, so that finished decodes are picked up and a closing device can take its
// buffers back.
struct ClipRegistry {
  std::mutex mutex;
  std::vector<AudioClip*> clips;
};

ClipRegistry& Registry() {
  // Never destroyed: clips held by other statics (the resource cache) die after it at exit.
  static ClipRegistry& r = *new ClipRegistry;
  return r;
}

// A damaged header can claim any length: the decoder never sizes memory from it.
// An hour of stereo at 48 kHz; also keeps the device buffer's byte count within an int.
constexpr size_t kMaxPcmValues = size_t{3600} * 48000 * 2;

struct Decoded {
  std::vector<int16_t> pcm;
  int64_t frames = 0;
  int channels = 0;
  std::string error;
};

// Decodes the whole file.
Decoded DecodeFile(const std::filesystem::path& file) {
  Decoded out;
  std::unique_ptr<AudioStream> stream = AudioStream::Open(file, out.error);
  if (!stream) return out;
  out.channels = stream->Channels();
  const size_t channels = static_cast<size_t>(out.channels);
  constexpr int64_t kChunk = 8192;
  while (true) {
    const size_t used = static_cast<size_t>(out.frames) * channels;
    const int64_t room = std::min<int64_t>(kChunk, static_cast<int64_t>((kMaxPcmValues - used) / channels));
    if (room == 0) {
      int16_t probe[2];
      if (stream->Read(probe, 1) > 0) out.error = "longer than an hour";
      break;
    }
    out.pcm.resize(used + static_cast<size_t>(room) * channels);
    const int64_t got = stream->Read(out.pcm.data() + used, room);
    out.frames += got;
    if (got < room) break;
  }
  out.pcm.resize(static_cast<size_t>(out.frames) * channels);
  if (out.error.empty()) out.error = stream->Error();
  if (!out.error.empty()) out.pcm = {};
  if (out.error.empty() && out.frames == 0) out.error = "no samples";
  return out;
}

}  // namespace

std::string_view ToString(AudioDataLoadState state) {
  switch (state) {
    case AudioDataLoadState::Unloaded:
      return "Unloaded";
    case AudioDataLoadState::Loading:
      return "Loading";
    case AudioDataLoadState::Loaded:
      return "Loaded";
    case AudioDataLoadState::Failed:
      return "Failed";
  }
  return "Unloaded";
}

AudioClip::AudioClip(Key, std::string name, std::filesystem::path file)
    : Asset(std::move(name)), file_(std::move(file)) {}

// The clip joins the registry only once fully made (its decode thread included), so the main
// thread never sees one that a loader thread is still building.
void AudioClip::Publish() {
  std::lock_guard lock(Registry().mutex);
  Registry().clips.push_back(this);
}

AudioClip::~AudioClip() {
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard lock(Registry().mutex);
    std::erase(Registry().clips, this);
  }
  if (buffer_ != 0) AudioDevice::Get().DeleteBuffer(buffer_);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, bool preloadAudioData) {
  auto clip = std::make_shared<AudioClip>(Key{}, file.stem().string(), file);
  clip->preloadAudioData_ = preloadAudioData;
  std::string error;
  std::unique_ptr<AudioStream> header = AudioStream::Open(file, error);
  if (!header) {
    Logger("Audio").Error("Could not read audio file " + file.string() + ": " + error);
    clip->state_ = AudioDataLoadState::Failed;
    clip->Publish();
    return clip;
  }
  // Only a first guess: a whole decode counts the frames that are really there.
  clip->samples_ = std::min<int64_t>(header->Frames(), static_cast<int64_t>(kMaxPcmValues));
  clip->channels_ = header->InputChannels();
  clip->frequency_ = header->Frequency();
  // A length past the limit is no length at all (a cut stream claims the most it can hold): such a
  // file is decoded whole, which finds how much is really there.
  if (clip->Length() > kStreamAbove && header->Frames() < static_cast<int64_t>(kMaxPcmValues) / header->Channels())
    clip->loadType_ = AudioClipLoadType::Streaming;
  header.reset();
  if (preloadAudioData) clip->StartDecode();
  clip->Publish();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  auto clip = std::make_shared<AudioClip>(Key{}, std::move(name), std::filesystem::path{});
  clip->generated_ = true;
  if (lengthSamples <= 0 || channels < 1 || channels > 2 || frequency <= 0) {
    Logger("Audio").Error("AudioClip::Create needs a positive length and frequency and 1 or 2 channels");
    lengthSamples = std::max(lengthSamples, 0);
    channels = std::clamp(channels, 1, 2);
    frequency = std::max(frequency, 1);
  }
  clip->samples_ = lengthSamples;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->pcm_.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0);
  clip->state_ = AudioDataLoadState::Loaded;
  clip->Publish();
  return clip;
}

float AudioClip::Length() const {
  return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples_) / frequency_) : 0.0f;
}

void AudioClip::StartDecode() {
  if (worker_.joinable()) worker_.join();
  workerDone_ = false;
  state_ = AudioDataLoadState::Loading;
  silent_ = !AudioDevice::Get().WantsSamples();
  if (silent_ || Streams()) {
    // The header's length is all a voice that nobody hears needs; a streamed clip is decoded as
    // its voices play.
    std::lock_guard lock(resultMutex_);
    decoded_.clear();
    decodedFrames_ = samples_;
    decodeError_ = samples_ > 0 ? std::string() : std::string("no samples");
    workerDone_ = true;
    return;
  }
  auto decode = [this, file = file_] {
    Decoded d;
    // Nothing may escape a worker thread: it would end the process.
    try {
      d = DecodeFile(file);
    } catch (const std::exception& e) {
      d = Decoded{};
      d.error = e.what();
    }
    {
      std::lock_guard lock(resultMutex_);
      decoded_ = std::move(d.pcm);
      decodedFrames_ = d.frames;
      decodeError_ = std::move(d.error);
    }
    workerDone_ = true;
  };
  // Headless runs decode at once, so that when a clip is ready depends on frames, not on the
  // machine's speed. The result still reaches the device on the main thread, as a worker's would.
  if (Application::IsHeadless()) {
    decode();
  } else {
    worker_ = std::thread(decode);
  }
}

void AudioClip::FinishDecode() {
  if (worker_.joinable()) worker_.join();
  std::string error;
  {
    std::lock_guard lock(resultMutex_);
    error = std::move(decodeError_);
    pcm_ = std::move(decoded_);
    samples_ = decodedFrames_;
    decoded_.clear();
  }
  if (!error.empty()) {
    pcm_.clear();
    state_ = AudioDataLoadState::Failed;
    Logger("Audio").Error("Could not decode audio file " + file_.string() + ": " + error);
    return;
  }
  channels_ = std::min(channels_, 2);
  state_ = AudioDataLoadState::Loaded;
  if (Streams()) return;
  bufferStale_ = true;
  DeviceBuffer();
}

bool AudioClip::Streams() const {
  return !generated_ && !file_.empty() && loadType_ == AudioClipLoadType::Streaming;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() {
  if (LoadState() != AudioDataLoadState::Loaded) return nullptr;
  if (silent_) return AudioStream::Silence(samples_, channels_, frequency_);
  std::string error;
  std::unique_ptr<AudioStream> stream = AudioStream::Open(file_, error);
  if (!stream) Logger("Audio").Error("Could not decode audio file " + file_.string() + ": " + error);
  return stream;
}

bool AudioClip::LoadAudioData() {
  const AudioDataLoadState state = LoadState();
  if (state == AudioDataLoadState::Loaded || state == AudioDataLoadState::Loading) return true;
  if (generated_ || file_.empty()) return false;
  StartDecode();
  return true;
}

bool AudioClip::UnloadAudioData() {
  if (state_ == AudioDataLoadState::Loading) WaitForLoad();
  if (state_ != AudioDataLoadState::Loaded) return false;
  if (Streams()) AudioDevice::Get().StopStreamsOf(this);
  if (buffer_ != 0) AudioDevice::Get().DeleteBuffer(buffer_);
  buffer_ = 0;
  pcm_.clear();
  pcm_.shrink_to_fit();
  silent_ = false;
  state_ = AudioDataLoadState::Unloaded;
  return true;
}

AudioDataLoadState AudioClip::LoadState() {
  if (state_ == AudioDataLoadState::Loading && workerDone_) FinishDecode();
  return state_;
}

AudioDataLoadState AudioClip::WaitForLoad() {
  if (state_ == AudioDataLoadState::Loading) FinishDecode();
  return state_;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (!generated_ || state_ != AudioDataLoadState::Loaded) {
    Logger("Audio").Error("SetData works on clips made with AudioClip::Create only: " + Name());
    return false;
  }
  if (offsetSamples < 0 || offsetSamples >= samples_) {
    Logger("Audio").Error("SetData offset out of range for clip " + Name());
    return false;
  }
  const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  const size_t count = std::min(data.size(), pcm_.size() - start);
  for (size_t i = 0; i < count; ++i) pcm_[start + i] = AudioStream::ToPcm(data[i]);
  bufferStale_ = true;
  return true;
}

unsigned AudioClip::DeviceBuffer() {
  if (LoadState() != AudioDataLoadState::Loaded) return 0;
  AudioDevice& device = AudioDevice::Get();
  if (!device.IsOpen()) return 0;
  if (buffer_ != 0 && !bufferStale_) return buffer_;
  if (buffer_ == 0 && Streams() && !silent_) {
    // A voice of its own (a one-shot) plays from one buffer: the clip is decoded whole for it.
    Decoded d = DecodeFile(file_);
    if (!d.error.empty()) {
      Logger("Audio").Error("Could not decode audio file " + file_.string() + ": " + d.error);
      return 0;
    }
    pcm_ = std::move(d.pcm);
    samples_ = d.frames;
  }
  if (pcm_.empty() && !silent_) return buffer_;  // uploaded before; nothing newer to send
  if (buffer_ != 0) device.DeleteBuffer(buffer_);
  buffer_ = device.CreateBuffer(silent_ ? nullptr : pcm_.data(), samples_, channels_, frequency_);
  bufferStale_ = false;
  if (buffer_ != 0 && !generated_) {
    // The device holds the samples now; made clips keep theirs for SetData.
    pcm_.clear();
    pcm_.shrink_to_fit();
  }
  return buffer_;
}

void AudioClip::PollLoads() {
  std::lock_guard lock(Registry().mutex);
  for (AudioClip* clip : Registry().clips)
    if (clip->state_ == AudioDataLoadState::Loading && clip->workerDone_) clip->FinishDecode();
}

void AudioClip::ReleaseAllDeviceBuffers() {
  std::lock_guard lock(Registry().mutex);
  for (AudioClip* clip : Registry().clips) {
    if (clip->Streams() && clip->state_ == AudioDataLoadState::Loaded && clip->buffer_ == 0) {
      // Whether its voices need samples is the next device's to say.
      clip->state_ = AudioDataLoadState::Unloaded;
      clip->silent_ = false;
    }
    if (clip->buffer_ == 0) continue;
    alDeleteBuffers(1, &clip->buffer_);
    clip->buffer_ = 0;
    clip->bufferStale_ = true;
    if (clip->pcm_.empty() && clip->state_ == AudioDataLoadState::Loaded) {
      clip->state_ = AudioDataLoadState::Unloaded;
      clip->silent_ = false;
    }
  }
}

}  // namespace engine
