#pragma once
// Reads a sound file's frames in order as 16-bit samples, from any point: more than two channels
// fold into stereo (even channels left, odd right). A silent stream has no file and yields zeros
// for its length.
#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioStream {
 public:
  // None, with `error` set, when the file cannot be read.
  static std::unique_ptr<AudioStream> Open(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<AudioStream> Silence(int64_t frames, int channels, int frequency);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int Channels() const { return channels_; }  // 1 or 2
  int InputChannels() const { return inChannels_; }
  int Frequency() const { return frequency_; }
  // The length the header claims (a silent stream's length).
  int64_t Frames() const { return frames_; }
  bool Silent() const { return file_ == nullptr; }

  bool Seek(int64_t frame);
  // Up to `frames` frames into `out` (room for frames x Channels()); fewer at the end. A read
  // error ends the stream early; Error() says why.
  int64_t Read(int16_t* out, int64_t frames);
  std::string Error() const;

  // A sample in -1..1 as 16 bits, rounded to nearest.
  static int16_t ToPcm(float v);

 private:
  AudioStream() = default;

  SNDFILE* file_ = nullptr;
  int inChannels_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  int64_t frames_ = 0;
  int64_t position_ = 0;
  std::vector<float> chunk_;
};

}  // namespace engine
