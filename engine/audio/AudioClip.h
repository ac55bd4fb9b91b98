#pragma once
// A piece of sound: read from .ogg, .flac or .wav files (libsndfile), or made at run time.
// Loading a file reads only its header; the samples are decoded by LoadAudioData (started with the
// load when preloadAudioData is set): on a worker thread, or at once in headless runs. They land on
// the device the first time the state is read on the main thread after the decode finished, or at
// the start of the next frame.
//
// A streamed clip (load type Streaming: files longer than kStreamAbove seconds) is never decoded
// whole for a source: LoadAudioData only marks it loaded, and each playing source decodes a little
// ahead of what it plays. A one-shot of such a clip still decodes it whole.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };
// "Unloaded", "Loading", "Loaded", "Failed".
std::string_view ToString(AudioDataLoadState state);

enum class AudioClipLoadType { DecompressOnLoad = 0, CompressedInMemory = 1, Streaming = 2 };

class AudioStream;

class AudioClip final : public Asset {
  // Clips are made only through FromFile and Create.
  struct Key {
    explicit Key() = default;
  };

 public:
  // Reads the header of `file`. An unreadable file gives a clip in state Failed (error logged).
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, bool preloadAudioData = true);
  // A silent clip of `lengthSamples` frames, filled with SetData; always loaded.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  // Files longer than this (seconds) stream.
  static constexpr float kStreamAbove = 10.0f;

  AudioClip(Key, std::string name, std::filesystem::path file);
  ~AudioClip() override;

  float Length() const;
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }
  int Samples() const { return static_cast<int>(samples_); }
  AudioClipLoadType LoadType() const { return loadType_; }
  void SetLoadType(AudioClipLoadType type) { loadType_ = type; }
  bool PreloadAudioData() const { return preloadAudioData_; }
  void SetPreloadAudioData(bool preload) { preloadAudioData_ = preload; }
  const std::filesystem::path& File() const { return file_; }

  // Starts decoding (true), or true at once when loaded or loading; false for a made clip that
  // was unloaded (there is nothing to decode it from).
  bool LoadAudioData();
  // Releases the samples and the device buffer; false when nothing was loaded.
  bool UnloadAudioData();
  AudioDataLoadState LoadState();
  // Blocks until a running decode has finished; returns the resulting state.
  AudioDataLoadState WaitForLoad();

  // Writes interleaved samples in -1..1 starting at frame `offsetSamples` (made clips only).
  bool SetData(const std::vector<float>& data, int offsetSamples);

  // The device buffer with the samples, uploading them when needed; 0 when not loaded or no device.
  unsigned DeviceBuffer();
  // Whether sources play this clip from a stream (a file clip of load type Streaming).
  bool Streams() const;
  // A reader from the clip's first frame: silence of its length where the device wants no samples;
  // none (logged) when the clip is not loaded or its file cannot be read.
  std::unique_ptr<AudioStream> OpenStream();
  // Finishes decodes whose worker is done (once per frame, main thread).
  static void PollLoads();
  // Drops every device buffer (the device is closing); file clips become Unloaded.
  static void ReleaseAllDeviceBuffers();

 private:
  void FinishDecode();
  void StartDecode();
  void Publish();

  std::filesystem::path file_;
  int64_t samples_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  AudioClipLoadType loadType_ = AudioClipLoadType::DecompressOnLoad;
  bool preloadAudioData_ = true;
  bool generated_ = false;
  bool silent_ = false;  // loaded without samples, for a device that mixes for no one

  std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
  std::vector<int16_t> pcm_;  // interleaved, until uploaded (kept for made clips)
  unsigned buffer_ = 0;
  bool bufferStale_ = false;

  // The decode worker hands its result over under the mutex.
  std::thread worker_;
  std::atomic<bool> workerDone_{false};
  std::mutex resultMutex_;
  std::vector<int16_t> decoded_;
  int64_t decodedFrames_ = 0;
  std::string decodeError_;
};

}  // namespace engine
