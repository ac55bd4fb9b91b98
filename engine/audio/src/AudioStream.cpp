/*
 * Decodes sound files through libsndfile into interleaved 16-bit samples, in passes through a
 * float buffer, and stands in zeros for a stream without a file. Open and Silence build a stream,
 * the constructor being private; a null file_ then tells the two kinds apart in Seek, Read and
 * Error. Read goes on from where the last Seek or Read stopped, so a caller seeks just to jump.
 */
#include "AudioStream.h"

#include <algorithm>

namespace engine {
namespace {

// A damaged header can claim any channel count or rate: none beyond these is trusted.
constexpr int kMaxChannels = 64;
constexpr int kMaxRate = 384000;
// Bounds the float buffer of one pass: at 64 channels it is 262144 floats, 1 MiB, however many
// frames are asked for.
constexpr int64_t kChunkFrames = 4096;

}  // namespace

// The clamp comes first so that the cast cannot overflow: 1 gives 32767.5, cut to 32767, and -1
// gives -32767.
int16_t AudioStream::ToPcm(float v) {
  // Half away from zero, exactly as lround: a float this small plus a half is exact in a double.
  const double scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
  return static_cast<int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

std::unique_ptr<AudioStream> AudioStream::Open(const std::filesystem::path& file, std::string& error) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (sf == nullptr) {
    // libsndfile sometimes refuses a damaged header without naming an error.
    error = sf_error(nullptr) == SF_ERR_NO_ERROR ? std::string("unrecognised or damaged file") : sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels < 1 || info.channels > kMaxChannels) {
    error = "the header claims " + std::to_string(info.channels) + " channels";
  } else if (info.samplerate < 1 || info.samplerate > kMaxRate) {
    error = "the header claims a rate of " + std::to_string(info.samplerate) + " Hz";
  }
  // Any text in error counts as a refusal, so the caller must pass it in empty. No stream owns the
  // handle yet, hence the explicit close.
  if (!error.empty()) {
    sf_close(sf);
    return nullptr;
  }
  std::unique_ptr<AudioStream> s(new AudioStream);
  s->file_ = sf;
  s->inChannels_ = info.channels;
  s->channels_ = std::min(info.channels, 2);
  s->frequency_ = info.samplerate;
  s->frames_ = std::max<int64_t>(info.frames, 0);
  return s;
}

std::unique_ptr<AudioStream> AudioStream::Silence(int64_t frames, int channels, int frequency) {
  std::unique_ptr<AudioStream> s(new AudioStream);
  s->channels_ = std::clamp(channels, 1, 2);
  s->frequency_ = std::max(frequency, 1);
  s->inChannels_ = s->channels_;
  s->frames_ = std::max<int64_t>(frames, 0);
  return s;
}

AudioStream::~AudioStream() {
  if (file_ != nullptr) sf_close(file_);
}

bool AudioStream::Seek(int64_t frame) {
  frame = std::max<int64_t>(frame, 0);
  if (file_ == nullptr) {
    position_ = std::min(frame, frames_);
    return true;
  }
  if (sf_seek(file_, frame, SEEK_SET) < 0) return false;
  position_ = frame;
  return true;
}

int64_t AudioStream::Read(int16_t* out, int64_t frames) {
  if (frames <= 0) return 0;
  if (file_ == nullptr) {
    // Zero or less once the position reaches the length, which ends the stream.
    const int64_t n = std::min(frames, frames_ - position_);
    if (n <= 0) return 0;
    std::fill_n(out, static_cast<size_t>(n * channels_), int16_t{0});
    position_ += n;
    return n;
  }
  chunk_.resize(static_cast<size_t>(kChunkFrames * inChannels_));
  int64_t done = 0;
  while (done < frames) {
    const sf_count_t got = sf_readf_float(file_, chunk_.data(), std::min(frames - done, kChunkFrames));
    // A short pass does not end the loop; a pass without data does.
    if (got <= 0) break;
    int16_t* dst = out + done * channels_;
    if (inChannels_ <= 2) {
      const size_t n = static_cast<size_t>(got * inChannels_);
      for (size_t i = 0; i < n; ++i) dst[i] = ToPcm(chunk_[i]);
    } else {
      for (sf_count_t f = 0; f < got; ++f) {
        const float* frame = &chunk_[static_cast<size_t>(f * inChannels_)];
        float mix[2] = {0, 0};
        int count[2] = {0, 0};
        // Averaging keeps the mix within -1..1. Five channels give left (0 + 2 + 4) / 3 and right
        // (1 + 3) / 2; with at least three channels here, neither count is zero.
        for (int c = 0; c < inChannels_; ++c) {
          mix[c % 2] += frame[c];
          count[c % 2]++;
        }
        dst[2 * f] = ToPcm(mix[0] / static_cast<float>(count[0]));
        dst[2 * f + 1] = ToPcm(mix[1] / static_cast<float>(count[1]));
      }
    }
    done += got;
  }
  position_ += done;
  return done;
}

std::string AudioStream::Error() const {
  if (file_ == nullptr || sf_error(file_) == SF_ERR_NO_ERROR) return {};
  return sf_strerror(file_);
}

}  // namespace engine
