#pragma once
// Reads a video file's first video stream frame by frame into RGBA pixels (rows from the bottom
// up, as Texture2D keeps them). FFmpeg stays behind this class.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False (with `error` set) when the file has no decodable video stream.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const;

  int Width() const;
  int Height() const;
  // Seconds; 0 when the file does not say.
  double Length() const;
  double FrameRate() const;

  // The next frame and its presentation time in seconds; false at the end of the stream.
  bool NextFrame(std::vector<std::uint8_t>& rgba, double& time);
  // Back to the first frame.
  bool Rewind();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace engine
