/*
 * Keeps the process-wide flags in one shared state and passes focus, pause and quit on to the
 * World's components. Quit only raises a flag and broadcasts; ending is up to whoever polls
 * IsQuitRequested.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/World.h"

#ifndef LINEGAME_VERSION_NAME
#define LINEGAME_VERSION_NAME "0.1.0"
#endif
#ifndef LINEGAME_VERSION_CODE
#define LINEGAME_VERSION_CODE 1
#endif

namespace engine {
namespace {
struct AppState {
  bool focused = true;
  bool quit = false;
  bool quitBroadcast = false;
  bool headless = false;
  int targetFrameRate = -1;
};
// Built on first use, so it also works when called from another file's static initialiser.
AppState& A() {
  static AppState a;
  return a;
}
}  // namespace

bool Application::IsFocused() {
  return A().focused;
}
void Application::SetFocused(bool focused) {
  if (A().focused == focused) return;
  // Stored before the broadcast, so callbacks that ask IsFocused see the new value.
  A().focused = focused;
  World::Get().BroadcastFocus(focused);
}
void Application::SetPaused(bool paused) {
  World::Get().BroadcastPause(paused);
}
void Application::Quit() {
  A().quit = true;
  if (!A().quitBroadcast) {
    // Set before the broadcast, so a component that calls Quit from its own quit callback does not
    // start another.
    A().quitBroadcast = true;
    World::Get().BroadcastQuit();
  }
}
bool Application::IsQuitRequested() {
  return A().quit;
}
void Application::ResetQuit() {
  A().quit = false;
  A().quitBroadcast = false;
}
std::string Application::Platform() {
  return "Linux";
}
std::string Application::Version() {
  return LINEGAME_VERSION_NAME;
}
int Application::VersionCode() {
  return LINEGAME_VERSION_CODE;
}
std::string Application::PersistentDataPath() {
  // LINEGAME_DATA_DIR wins and is used as it stands, without a subfolder. An empty value counts as
  // unset.
  if (const char* d = std::getenv("LINEGAME_DATA_DIR"); d && *d) return d;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/linegame";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/linegame";
}
bool Application::IsHeadless() {
  return A().headless;
}
void Application::SetHeadless(bool headless) {
  A().headless = headless;
}
int Application::TargetFrameRate() {
  return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  A().targetFrameRate = fps;
}

}  // namespace engine
