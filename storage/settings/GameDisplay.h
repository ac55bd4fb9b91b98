#pragma once
// The screen the game draws on, as the settings see it: full screen or a window of a chosen size.
// The desktop game installs its window at start-up; until then (headless runs, tests) a remembered
// stand-in answers, so settings still act and persist without a window.
#include <memory>
#include <vector>

namespace Veltor::NewUI {

struct ScreenResolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;  // Hz; 0 when unknown
  bool operator==(const ScreenResolution&) const = default;
};

class GameDisplay {
 public:
  virtual ~GameDisplay() = default;

  virtual bool FullScreen() const = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // The window's size in screen coordinates with the refresh rate of the current display mode.
  virtual ScreenResolution Current() const = 0;
  // The window's size; kept for when full screen is left, when it is on.
  virtual void SetSize(int width, int height) = 0;
  // Window sizes the player may choose, smallest first.
  virtual std::vector<ScreenResolution> Supported() const = 0;

  // The installed display, or the stand-in.
  static GameDisplay& Get();
  // None puts the stand-in back (a fresh one).
  static void Install(std::unique_ptr<GameDisplay> display);

  // The usual 16:9 window sizes that fit in `desktop`, with `current` added when it is not one of them.
  static std::vector<ScreenResolution> CommonSizes(ScreenResolution desktop, ScreenResolution current);
};

}  // namespace Veltor::NewUI
