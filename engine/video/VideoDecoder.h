#pragma once
// What the video player needs from a decoder: a video file's first video stream read frame by
// frame into RGBA pixels (rows from the bottom up, as Texture2D keeps them). The decoder itself
// lives in a module loaded on first use (VideoDecoderModule), so a run that plays no video never
// loads the codec libraries.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
 public:
  // Raised whenever this interface changes: a module built against another one is refused.
  static constexpr int kInterfaceVersion = 1;

  virtual ~VideoDecoder() = default;

  // False (with `error` set) when the file has no decodable video stream.
  virtual bool Open(const std::string& path, std::string& error) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Seconds; 0 when the file does not say.
  virtual double Length() const = 0;
  virtual double FrameRate() const = 0;

  // The next frame and its presentation time in seconds; false at the end of the stream.
  virtual bool NextFrame(std::vector<std::uint8_t>& rgba, double& time) = 0;
  // Back to the first frame.
  virtual bool Rewind() = 0;
};

}  // namespace engine
