/*
 * Converts stored setting numbers into the values the game uses and the texts it shows. The label
 * and format methods build on the numeric ones, so text and value follow the same rounding.
 */
#include "storage/settings/SettingValues.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor::NewUI {

int SettingValues::ConvertAntiAliasingLevel(int level) {
  switch (level) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
      return 8;
    default:
      return 0;
  }
}

std::string SettingValues::AntiAliasingLabel(int level) {
  const int samples = ConvertAntiAliasingLevel(level);
  return samples == 0 ? std::string() : fmt::format("{}x MSAA", samples);
}

// Halves go to even through nearbyint in the default rounding mode: 0.125 becomes 12.5, then 12,
// then 0.12.
float SettingValues::RoundDelay(float seconds) {
  if (!std::isfinite(seconds)) return 0.0f;
  // Through double, so that a float like 0.125f sits exactly on the half it is.
  const double hundredths = std::nearbyint(static_cast<double>(seconds) * 100.0);
  return static_cast<float>(hundredths / 100.0) + 0.0f;
}

std::string SettingValues::FormatDelay(float seconds) {
  float shown = RoundDelay(seconds);
  if (shown == 0.0f) shown = 0.0f;  // drops the sign of -0
  return fmt::format("{:.2f}s", shown);
}

int SettingValues::VolumePercent(float volume) {
  // Casting NaN or infinity to int is undefined, so both count as 0.
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::trunc(volume * 100.0f));
}

std::string SettingValues::FormatVolume(float volume) {
  return fmt::format("{}%", VolumePercent(volume));
}

}  // namespace Veltor::NewUI
