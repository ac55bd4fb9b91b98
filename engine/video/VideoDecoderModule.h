#pragma once
// Loads the video decoder module (a shared library holding the FFmpeg-backed decoder) the first time
// a decoder is asked for, so that start-up does not pay for the codec libraries. When no candidate
// loads, that is logged once and no decoder is made: videos then show nothing and the game goes on.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/video/VideoDecoder.h"

namespace engine {

class VideoDecoderModule {
 public:
  // The module file's name, as the build writes it.
  static const char* const kFileName;

  // Candidates are tried in order; the first that loads is kept.
  explicit VideoDecoderModule(std::vector<std::filesystem::path> candidates);
  VideoDecoderModule(const VideoDecoderModule&) = delete;
  VideoDecoderModule& operator=(const VideoDecoderModule&) = delete;

  // The one the video player uses: the module next to the executable, else the one of this build.
  static VideoDecoderModule& Shared();
  static std::vector<std::filesystem::path> DefaultCandidates();

  // A new decoder; none when the module cannot be loaded (logged on the first try only).
  std::unique_ptr<VideoDecoder> CreateDecoder();
  bool Loaded() const { return create_ != nullptr; }

 private:
  void Load();

  std::vector<std::filesystem::path> candidates_;
  bool tried_ = false;
  VideoDecoder* (*create_)() = nullptr;
};

}  // namespace engine
