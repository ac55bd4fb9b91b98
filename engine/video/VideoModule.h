#pragma once
// Makes the video player readable from documents ("VideoPlayer"). Safe to call again.
namespace engine {

class VideoModule {
 public:
  static void Install();
};

}  // namespace engine
