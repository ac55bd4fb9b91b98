#pragma once
// The frame-time read-out in the window: F3 shows or hides it. It shows the last frame's times and
// leaves a place for the music drift until a clock locked to the music reports one.
#include <string>

#include "app/FrameStats.h"

namespace app {

class StatsOverlay {
 public:
  // Adds the GUI system that draws the read-out (idempotent).
  static void Install();
  static void Show(const FrameSample& last);
  static bool Visible();
  static void SetVisible(bool visible);
  // What the read-out says for a frame.
  static std::string Text(const FrameSample& s);
};

}  // namespace app
