/*
 * Holds the one display the settings talk to and builds the list of window sizes to offer. A
 * RememberedDisplay is created on first use and serves until Install replaces it.
 */
#include "storage/settings/GameDisplay.h"

#include <algorithm>
#include <array>

#include "storage/settings/RememberedDisplay.h"

namespace Veltor::NewUI {
namespace {

std::unique_ptr<GameDisplay>& Installed() {
  static std::unique_ptr<GameDisplay> display = std::make_unique<RememberedDisplay>();
  return display;
}

}  // namespace

GameDisplay& GameDisplay::Get() {
  return *Installed();
}

// Destroys the previous display, so a reference from an earlier Get must not be used afterwards.
void GameDisplay::Install(std::unique_ptr<GameDisplay> display) {
  Installed() = display ? std::move(display) : std::make_unique<RememberedDisplay>();
}

std::vector<ScreenResolution> GameDisplay::CommonSizes(ScreenResolution desktop, ScreenResolution current) {
  static constexpr std::array<std::pair<int, int>, 7> kSizes{
      {{960, 540}, {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
  std::vector<ScreenResolution> out;
  for (auto [w, h] : kSizes)
    if (w <= desktop.width && h <= desktop.height) out.push_back({w, h, desktop.refreshRate});
  const bool listed = std::any_of(out.begin(), out.end(), [&](const ScreenResolution& r) {
    return r.width == current.width && r.height == current.height;
  });
  // On a 1920x1080 desktop with a 1000x600 window, five usual sizes fit and 1000x600 is added;
  // sorting puts it second, after 960x540.
  if (!listed && current.width > 0 && current.height > 0)
    out.push_back({current.width, current.height, desktop.refreshRate});
  std::sort(out.begin(), out.end(), [](const ScreenResolution& a, const ScreenResolution& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  return out;
}

}  // namespace Veltor::NewUI
