#pragma once
// Puts the stored settings into effect when the game starts, before any page has run, so that a
// level started straight from the command line sounds and looks as the player set it. Reads only:
// missing keys are written (with their messages) by the options page's components.
namespace Veltor::NewUI {

struct StartupWindow {
  // Sizes and full screen given on the command line win over the stored ones.
  bool sizeGiven = false;
  bool fullScreenGiven = false;
};

class StoredSettings {
 public:
  StoredSettings() = delete;
  // Master volume, quality level with the player's anti-aliasing and shadows, then the window.
  static void Apply(const StartupWindow& window = {});
  // The quality level, then the player's anti-aliasing and shadows over the level's own.
  static void ApplyQuality(int qualityLevel, int antiAliasingLevel, int shadowLevel);
};

}  // namespace Veltor::NewUI
