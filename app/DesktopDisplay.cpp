/*
 * Asks SDL afresh on each call, so no size or mode is cached here. Full screen goes through the
 * engine's window, while sizes go to the SDL window whose GL context is current on the calling
 * thread. Without such a window a size request is dropped and the current size comes back empty.
 */
#include "app/DesktopDisplay.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace app {
namespace {

const engine::Logger kLog("DesktopDisplay");

// The game's window is the one its GL context draws to.
SDL_Window* GameWindow() {
  return SDL_GL_GetCurrentWindow();
}

Veltor::NewUI::ScreenResolution DesktopMode(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return {};
  return {mode.w, mode.h, mode.refresh_rate};
}

}  // namespace

bool DesktopDisplay::FullScreen() const {
  return window_.IsFullScreen();
}

void DesktopDisplay::SetFullScreen(bool fullScreen) {
  window_.SetFullScreen(fullScreen);
}

Veltor::NewUI::ScreenResolution DesktopDisplay::Current() const {
  SDL_Window* window = GameWindow();
  if (!window) return {};
  // The desktop mode stays only for its refresh rate: the window's own width and height overwrite
  // the rest.
  Veltor::NewUI::ScreenResolution current = DesktopMode(window);
  SDL_GetWindowSize(window, &current.width, &current.height);
  return current;
}

void DesktopDisplay::SetSize(int width, int height) {
  SDL_Window* window = GameWindow();
  if (!window || width <= 0 || height <= 0) return;
  // In full screen this is the size the window returns to.
  SDL_SetWindowSize(window, width, height);
  // Centred after the resize, so that the new size decides the position.
  if (!window_.IsFullScreen()) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  kLog.InfoF("window size {} x {}", width, height);
}

std::vector<Veltor::NewUI::ScreenResolution> DesktopDisplay::Supported() const {
  SDL_Window* window = GameWindow();
  Veltor::NewUI::ScreenResolution desktop = DesktopMode(window);
  // A failed mode query leaves the width at 0.
  if (desktop.width <= 0) desktop = {1920, 1080, 60};
  Veltor::NewUI::ScreenResolution current = Current();
  return CommonSizes(desktop, current);
}

}  // namespace app
