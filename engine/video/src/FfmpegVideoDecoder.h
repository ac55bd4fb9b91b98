#pragma once
// The video decoder on FFmpeg's libraries. Built into the decoder module only: nothing else links
// FFmpeg, so its libraries load with the module when a video is first played.
#include <memory>

#include "engine/video/VideoDecoder.h"

namespace engine {

class FfmpegVideoDecoder final : public VideoDecoder {
 public:
  FfmpegVideoDecoder();
  ~FfmpegVideoDecoder() override;
  FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
  FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

  bool Open(const std::string& path, std::string& error) override;
  void Close() override;
  bool IsOpen() const override;
  int Width() const override;
  int Height() const override;
  double Length() const override;
  double FrameRate() const override;
  bool NextFrame(std::vector<std::uint8_t>& rgba, double& time) override;
  bool Rewind() override;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace engine
