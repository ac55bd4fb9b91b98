#pragma once
// The active UI as JSON, for scripts and tests that drive the game headless: one entry per active
// element under a canvas, in hierarchy order, with its path, type, rectangle in window pixels (origin
// top-left, as --click-at takes them), text, and whether it is visible and interactable.
#include <string>

namespace engine {

class UiDump {
 public:
  static std::string ToJson();
  // Logs and returns false when the file cannot be written.
  static bool Write(const std::string& path);
};

}  // namespace engine
