// The desktop window as the settings drive it: a chosen size reaches the window, full screen
// switches both ways, and the sizes offered include the window's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "app/DesktopDisplay.h"
#include "engine/render/Window.h"

namespace {

TEST(DesktopDisplay, SizeAndFullScreenReachTheWindow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Window window;
  engine::WindowOptions o;
  o.width = 1280;
  o.height = 720;
  o.hidden = true;
  o.vsync = false;
  if (!window.Open(o)) GTEST_SKIP() << "no window: " << window.Error();
  app::DesktopDisplay display(window);
  EXPECT_EQ(display.Current().width, 1280);
  EXPECT_EQ(display.Current().height, 720);
  const auto offered = display.Supported();
  EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const auto& r) { return r.width == 1280; }));

  display.SetSize(960, 540);
  EXPECT_EQ(display.Current().width, 960);
  EXPECT_EQ(display.Current().height, 540);

  display.SetFullScreen(true);
  EXPECT_TRUE(display.FullScreen());
  display.SetFullScreen(false);
  EXPECT_FALSE(display.FullScreen());
  // Sizes that make no window are ignored.
  display.SetSize(0, -5);
  EXPECT_EQ(display.Current().width, 960);
}

}  // namespace
