#pragma once
// The rules the settings' values follow, shared by the options page, the start-up and the skin
// preview.
#include <string>

namespace Veltor::NewUI {

class SettingValues {
 public:
  SettingValues() = delete;

  // Highest stored anti-aliasing level; levels are 0 off, 1 two samples, 2 four, 3 eight.
  static constexpr int LargestAntiAliasingLevel = 3;
  // Multisample count of a stored anti-aliasing level; anything outside 1..3 is off (0).
  static int ConvertAntiAliasingLevel(int level);
  // "2x MSAA" for level 1 and so on; empty for levels that are off (their label is localized).
  static std::string AntiAliasingLabel(int level);

  // Music delay: steps of 0.01 s within -1 .. 1.
  static constexpr float DelayStep = 0.01f;
  static constexpr float DelayLimit = 1.0f;
  // To two decimals, halves to even (0.125 -> 0.12).
  static float RoundDelay(float seconds);
  // "0.12s", "-1.00s"; never "-0.00s".
  static std::string FormatDelay(float seconds);

  // Whole percent, truncated toward zero: 0.555 -> 55.
  static int VolumePercent(float volume);
  static std::string FormatVolume(float volume);
};

}  // namespace Veltor::NewUI
