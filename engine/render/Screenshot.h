#pragma once
// Saves the last finished frame as a PNG.
#include <filesystem>

namespace engine {

class Screenshot {
 public:
  // False (logged) when the backend has no pixels (null backend) or the file cannot be written.
  static bool Capture(const std::filesystem::path& path);
};

}  // namespace engine
